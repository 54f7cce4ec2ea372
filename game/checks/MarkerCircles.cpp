/*
 * Works out where the markers' circles fall on the screen from each place in a list. Viewpoints
 * come from the scene's switchers and become named places; the camera object is then moved to each
 * in turn, since a circle holds only for the pose it was measured from.
 */
#include "game/checks/MarkerCircles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "game/checks/ContentChecks.h"
#include "game/decor/SwitchCam.h"
#include "game/tutorial/TutorialSwitchCam.h"

namespace game {

std::vector<const engine::Transform*> SwitchViewpoints(const engine::Scene& scene) {
    std::vector<const engine::Transform*> viewpoints;
    for (const SwitchCam* s : AllComponents<SwitchCam>(scene)) {
        for (const auto& t : s->transforms.transformsGO) {
            if (t) viewpoints.push_back(t.get());
        }
    }
    for (const TutorialSwitchCam* s : AllComponents<TutorialSwitchCam>(scene)) {
        for (const auto& t : s->transforms.transformsGO) {
            if (t) viewpoints.push_back(&t->transform());
        }
    }
    return viewpoints;
}

std::vector<ViewPlace> ViewPlaces(const engine::GameObject& mainCamera,
                                  const std::vector<const engine::Transform*>& viewpoints) {
    const engine::Transform& eye = mainCamera.transform();
    // Poses are copied before the camera moves, so a viewpoint parented to it keeps its place.
    std::vector<ViewPlace> places{{"the main camera's place", true, eye.position(), eye.rotation()}};
    for (std::size_t i = 0; i < viewpoints.size(); ++i)
        places.push_back(
            {"viewpoint " + std::to_string(i), false, viewpoints[i]->position(), viewpoints[i]->rotation()});
    return places;
}

bool CircleOf(const engine::GameObject& marker, const engine::Camera& camera, MarkerCircle& out) {
    const engine::Transform& t = marker.transform();
    const glm::vec3 p = camera.WorldToScreenPoint(t.position());
    // Also keeps the division by depth below away from zero.
    if (p.z <= camera.nearClipPlane) return false;
    // Pixels per world unit at depth 1: 720 px and 60 degrees give 360 / 0.577, about 624. A
    // marker scaled 0.4 at depth 4 then has a radius of 0.2 * 624 / 4, about 31 px.
    const float pixelsPerUnitAtOne = 0.5f * static_cast<float>(camera.pixelHeight()) /
                                     std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const glm::vec3 scale = t.lossyScale();
    const float worldRadius = 0.5f * std::max(std::abs(scale.x), std::abs(scale.y));
    out = {&marker, glm::vec2(p), worldRadius * pixelsPerUnitAtOne / p.z};
    return true;
}

std::vector<MarkerView> MarkerViews(const std::vector<const engine::GameObject*>& markers,
                                    engine::GameObject& mainCamera,
                                    const std::vector<const engine::Transform*>& viewpoints) {
    std::vector<MarkerView> views;
    const engine::Camera* camera = mainCamera.GetComponent<engine::Camera>();
    if (!camera) return views;
    LookFrom(mainCamera, ViewPlaces(mainCamera, viewpoints), [&](const ViewPlace& place) {
        MarkerView view{place.name, place.home, {}};
        for (const engine::GameObject* marker : markers) {
            MarkerCircle circle;
            // Skipped markers shift the positions, so identify a circle by its `marker`, not its
            // index.
            if (CircleOf(*marker, *camera, circle)) view.circles.push_back(circle);
        }
        views.push_back(std::move(view));
    });
    return views;
}

// Radii 30 and 25 with centres 50 apart give 5.
float Overlap(const MarkerCircle& a, const MarkerCircle& b) {
    return a.radius + b.radius - glm::distance(a.centre, b.centre);
}

}  // namespace game
