#pragma once
// Exact ray versus sphere, with the same conventions as the box test.
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/detail/RayBoxIntersection.h"

namespace engine::physics {

/// A sphere in world space (world units).
struct WorldSphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

/// The world sphere of a sphere collider: the centre goes through `objectToWorld`,
/// the radius is scaled by the largest axis scale (so it still covers the object).
WorldSphere MakeWorldSphere(glm::vec3 localCenter, float localRadius, const glm::mat4& objectToWorld);

/// Ray `origin + t * unitDirection`, t in [0, maxDistance], against `sphere`. A ray
/// starting strictly inside the sphere does not hit it.
inline std::optional<RayShapeHit> IntersectRaySphere(const WorldSphere& sphere, glm::vec3 origin,
                                                     glm::vec3 unitDirection, float maxDistance) {
    const glm::vec3 relative = origin - sphere.center;
    const float b = glm::dot(relative, unitDirection);
    const float c = glm::dot(relative, relative) - sphere.radius * sphere.radius;
    if (c < 0.0f) return std::nullopt;       // starts inside
    if (b > 0.0f) return std::nullopt;       // outside and heading away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    // c / (-b + sqrt) is the near root without the cancellation of -b - sqrt.
    const float q = -b + std::sqrt(discriminant);
    const float t = q > 0.0f ? c / q : 0.0f;
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    glm::vec3 normal = relative + t * unitDirection;
    const float length = glm::length(normal);
    normal = length > 0.0f ? normal / length : -unitDirection;
    return RayShapeHit{t, normal};
}

}  // namespace engine::physics
