/*
 * Projects the eight corners of the owner's box collider through the main camera and returns the
 * smallest upright rectangle that holds them.
 */
#include "game/core/ScreenBounds.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace game {

std::optional<engine::UiRect> BoxColliderScreenRect(const engine::Component& owner) {
    const engine::Camera* camera = engine::Camera::main();
    const auto* box = owner.GetComponent<engine::BoxCollider>();
    if (!camera || !box) return std::nullopt;
    // The limits start inverted, so the first projected corner replaces both.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the number pick the sides: corner 5 (binary 101) gives (0.5, -0.5,
        // 0.5).
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 screen = camera->WorldToScreenPoint(
            owner.transform().TransformPoint(box->center + sign * box->size));
        if (screen.z <= 0.0f) return std::nullopt;  // behind the camera
        lo = glm::min(lo, glm::vec2(screen));
        hi = glm::max(hi, glm::vec2(screen));
    }
    return engine::UiRect{lo, hi};
}

}  // namespace game
