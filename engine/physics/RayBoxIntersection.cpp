/*
 * Turns a local box and its object matrix into a world-space oriented box.
 */
#include "engine/physics/detail/RayBoxIntersection.h"

#include "engine/physics/detail/MatrixFrame.h"

namespace engine::physics {

OrientedBox MakeOrientedBox(glm::vec3 localCenter, glm::vec3 localSize, const glm::mat4& objectToWorld) {
    const MatrixFrame frame = DecomposeMatrix(objectToWorld);
    OrientedBox box;
    box.center = glm::vec3(objectToWorld * glm::vec4(localCenter, 1.0f));
    for (int i = 0; i < 3; ++i) {
        box.axes[i] = frame.rotation[i];
        // Size 2 under scale 3 gives 0.5 * 2 * 3 = 3; a negative size counts as positive.
        box.halfExtents[i] = 0.5f * std::abs(localSize[i]) * frame.scale[i];
    }
    return box;
}

}  // namespace engine::physics
