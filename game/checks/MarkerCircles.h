#pragma once
// Where the decor markers' tap circles fall on the screen, seen by the main
// camera from its own place and from every viewpoint it can switch to. Two
// circles that overlap send a tap to the wrong list.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

struct MarkerCircle {
    const engine::GameObject* marker;
    glm::vec2 centre;  // screen pixels
    float radius;      // screen pixels
};

struct MarkerView {
    std::string name;  // "the main camera's place" or "viewpoint N"
    bool home;         // the place the room opens from
    std::vector<MarkerCircle> circles;  // markers in front of the camera only
};

// The camera object is moved to each view and put back where it was. Empty
// when it carries no Camera.
std::vector<MarkerView> MarkerViews(const std::vector<const engine::GameObject*>& markers,
                                    engine::GameObject& mainCamera,
                                    const std::vector<const engine::Transform*>& viewpoints);

// Pixels by which two circles overlap; not positive when they do not.
float Overlap(const MarkerCircle& a, const MarkerCircle& b);

}  // namespace game
