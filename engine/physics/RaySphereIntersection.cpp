/*
 * Turns a local sphere and its object matrix into a world-space sphere.
 */
#include "engine/physics/detail/RaySphereIntersection.h"

#include <algorithm>

#include "engine/physics/detail/MatrixFrame.h"

namespace engine::physics {

WorldSphere MakeWorldSphere(glm::vec3 localCenter, float localRadius, const glm::mat4& objectToWorld) {
    const MatrixFrame frame = DecomposeMatrix(objectToWorld);
    WorldSphere sphere;
    sphere.center = glm::vec3(objectToWorld * glm::vec4(localCenter, 1.0f));
    // The largest scale keeps it round: radius 0.5 under scale (1, 3, 2) becomes 1.5.
    sphere.radius = std::abs(localRadius) * std::max({frame.scale.x, frame.scale.y, frame.scale.z});
    return sphere;
}

}  // namespace engine::physics
