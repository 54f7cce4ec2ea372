#pragma once
// Exact ray versus oriented box: the slab test in the box's own frame. Shared by
// the collision world and by the brute-force loops that tests and benchmarks
// compare it with, so both sides answer with the same arithmetic.
#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

namespace engine::physics {

/// A box in world space: centre, three orthonormal axes and the half extents along
/// them, all in world units.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    glm::vec3 halfExtents{0.5f};
};

/// The world box of a box collider with `localCenter` and `localSize` in object
/// space under `objectToWorld` (rotation, translation, per-axis scale). Scale is
/// folded into the centre and half extents; shear is not supported (the axes are
/// orthonormalised in x, y, z order). A negative size counts as its magnitude.
OrientedBox MakeOrientedBox(glm::vec3 localCenter, glm::vec3 localSize, const glm::mat4& objectToWorld);

/// Where a ray meets a shape: distance along the unit direction, and the world
/// surface normal there (unit length, facing against the ray).
struct RayShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

namespace detail {

// Per-axis entry distances of the ray into the box's three slabs, and the range
// of distances inside all of them (within [.., maxDistance]). False when the ray
// runs parallel to a slab outside it. Written without early exits: the outcome of
// each comparison is close to random for rays through a crowded room, and
// mispredicted branches cost more than the few extra multiplies.
inline bool BoxSlabs(const OrientedBox& box, glm::vec3 origin, glm::vec3 unitDirection, float maxDistance,
                     float enter[3], float& tNear, float& tFar) {
    const glm::vec3 relative = origin - box.center;
    tNear = -INFINITY;
    tFar = maxDistance;
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = glm::dot(box.axes[axis], relative);
        const float d = glm::dot(box.axes[axis], unitDirection);
        const float h = box.halfExtents[axis];
        if (std::abs(d) < 1e-20f) {
            // Parallel to this slab: either always within it or never.
            outside |= o < -h || o > h;
            enter[axis] = -INFINITY;
            continue;
        }
        const float inverse = 1.0f / d;
        const float a = (-h - o) * inverse;
        const float b = (h - o) * inverse;
        enter[axis] = std::min(a, b);
        tNear = std::max(tNear, enter[axis]);
        tFar = std::min(tFar, std::max(a, b));
    }
    return !outside;
}

}  // namespace detail

/// Distance at which the ray `origin + t * unitDirection` enters `box`, for t in
/// [0, maxDistance] (a hit exactly at maxDistance counts), in `distance`. A ray
/// that starts strictly inside the box does not hit it; one that starts on its
/// surface heading in hits at distance 0. No branch depends on the answer.
inline bool RayBoxDistance(const OrientedBox& box, glm::vec3 origin, glm::vec3 unitDirection, float maxDistance,
                           float& distance) {
    float enter[3];
    float tFar;
    const bool open = detail::BoxSlabs(box, origin, unitDirection, maxDistance, enter, distance, tFar);
    // distance < 0 means the origin is inside (or the box lies behind the ray).
    return open & (distance >= 0.0f) & (distance <= tFar);
}

/// The same test with the surface normal of the face the ray enters through.
inline std::optional<RayShapeHit> IntersectRayBox(const OrientedBox& box, glm::vec3 origin, glm::vec3 unitDirection,
                                                  float maxDistance) {
    float enter[3];
    float tNear, tFar;
    if (!detail::BoxSlabs(box, origin, unitDirection, maxDistance, enter, tNear, tFar)) return std::nullopt;
    if (!(tNear >= 0.0f && tNear <= tFar)) return std::nullopt;
    const int axis = enter[0] == tNear ? 0 : enter[1] == tNear ? 1 : 2;
    const float facing = glm::dot(box.axes[axis], unitDirection) > 0.0f ? -1.0f : 1.0f;
    return RayShapeHit{tNear, box.axes[axis] * facing};
}

}  // namespace engine::physics
