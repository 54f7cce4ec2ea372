/*
 * Works out where each marker's circle lands on the screen from the camera's own pose and from
 * each viewpoint. One real camera object does the projecting: it is moved to a place, the markers
 * are projected through it, and it moves on, so its starting pose is saved first and restored at
 * the end. Overlap then compares two circles of the same view.
 */
#include "game/checks/MarkerCircles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

std::vector<MarkerView> MarkerViews(const std::vector<const engine::GameObject*>& markers,
                                    engine::GameObject& mainCamera,
                                    const std::vector<const engine::Transform*>& viewpoints) {
    std::vector<MarkerView> views;
    const engine::Camera* camera = mainCamera.GetComponent<engine::Camera>();
    if (!camera) return views;
    engine::Transform& eye = mainCamera.transform();
    const glm::vec3 homePosition = eye.position();
    const glm::quat homeRotation = eye.rotation();
    // The camera's own place has to stay first: it points at the transform that the loop moves, so
    // its pose is right only before the first viewpoint is applied.
    std::vector<std::pair<std::string, const engine::Transform*>> places{{"the main camera's place", &eye}};
    for (std::size_t i = 0; i < viewpoints.size(); ++i)
        places.emplace_back("viewpoint " + std::to_string(i), viewpoints[i]);
    // Pixels covered by one world unit at depth 1. With a height of 1080 and a 60 degree field of
    // view this is 540 / 0.577, about 935, so a radius of 0.5 at depth 5 spans about 94 pixels.
    const float pixelsPerUnitAtOne = 0.5f * static_cast<float>(engine::Screen::height) /
                                     std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    for (const auto& [name, place] : places) {
        const glm::vec3 position = place->position();
        const glm::quat rotation = place->rotation();
        eye.SetPosition(position);
        eye.SetRotation(rotation);
        MarkerView view{name, place == &eye, {}};
        for (const engine::GameObject* marker : markers) {
            const engine::Transform& t = marker->transform();
            const glm::vec3 p = camera->WorldToScreenPoint(t.position());
            if (p.z <= camera->nearClipPlane) continue;
            const glm::vec3 scale = t.lossyScale();
            const float worldRadius = 0.5f * std::max(std::abs(scale.x), std::abs(scale.y));
            view.circles.push_back({marker, glm::vec2(p), worldRadius * pixelsPerUnitAtOne / p.z});
        }
        views.push_back(std::move(view));
    }
    eye.SetPosition(homePosition);
    eye.SetRotation(homeRotation);
    return views;
}

// Radii of 30 and 20 with centres 40 apart give 10; at 60 apart they give -10, and touching
// circles give 0.
float Overlap(const MarkerCircle& a, const MarkerCircle& b) {
    return a.radius + b.radius - glm::distance(a.centre, b.centre);
}

}  // namespace game
