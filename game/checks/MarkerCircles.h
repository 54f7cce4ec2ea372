#pragma once
// Where the decor markers' tap circles fall on the screen, seen by the main
// camera from its own place and from every viewpoint it can switch to. Two
// circles that overlap send a tap to the wrong list.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

namespace game {

// The viewpoints the scene's camera switches (SwitchCam, or the tutorial's) go to, in order.
std::vector<const engine::Transform*> SwitchViewpoints(const engine::Scene& scene);

// A place the main camera is seen from, by the name the problems use.
struct ViewPlace {
    std::string name;  // "the main camera's place" or "viewpoint N"
    bool home;         // the place the room opens from
    glm::vec3 position;
    glm::quat rotation;
};

// The main camera's own place first, then each viewpoint.
std::vector<ViewPlace> ViewPlaces(const engine::GameObject& mainCamera,
                                  const std::vector<const engine::Transform*>& viewpoints);

// Moves the camera object to each place in turn for `look`, and back where it was after.
template <class Look>
void LookFrom(engine::GameObject& mainCamera, const std::vector<ViewPlace>& places, Look&& look) {
    engine::Transform& eye = mainCamera.transform();
    const glm::vec3 homePosition = eye.position();
    const glm::quat homeRotation = eye.rotation();
    for (const ViewPlace& place : places) {
        eye.SetPosition(place.position);
        eye.SetRotation(place.rotation);
        look(place);
    }
    eye.SetPosition(homePosition);
    eye.SetRotation(homeRotation);
}

struct MarkerCircle {
    const engine::GameObject* marker;
    glm::vec2 centre;  // screen pixels
    float radius;      // screen pixels
};

// The marker's tap circle from where the camera stands now; false when it is not in front.
bool CircleOf(const engine::GameObject& marker, const engine::Camera& camera, MarkerCircle& out);

struct MarkerView {
    std::string name;
    bool home;
    std::vector<MarkerCircle> circles;  // markers in front of the camera only
};

// Empty when the camera object carries no Camera.
std::vector<MarkerView> MarkerViews(const std::vector<const engine::GameObject*>& markers,
                                    engine::GameObject& mainCamera,
                                    const std::vector<const engine::Transform*>& viewpoints);

// Pixels by which two circles overlap; not positive when they do not.
float Overlap(const MarkerCircle& a, const MarkerCircle& b);

}  // namespace game
