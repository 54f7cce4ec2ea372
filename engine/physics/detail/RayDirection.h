#pragma once
// Ray directions as every ray cast in the physics folder takes them.
#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

namespace engine::physics {

/// Unit vector along `direction`, or nothing for a zero or non-finite direction.
/// A very long or very short direction is scaled first so its length neither
/// overflows nor underflows.
inline std::optional<glm::vec3> NormalizeRayDirection(glm::vec3 direction) {
    const float lengthSquared = glm::dot(direction, direction);
    // The usual case, and false for infinities and NaN.
    if (lengthSquared > 1e-30f && lengthSquared < 1e30f) return direction * (1.0f / std::sqrt(lengthSquared));
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) return {};
    const float largest = std::max({std::abs(direction.x), std::abs(direction.y), std::abs(direction.z)});
    if (largest == 0.0f) return {};
    return glm::normalize(direction / largest);
}

}  // namespace engine::physics
