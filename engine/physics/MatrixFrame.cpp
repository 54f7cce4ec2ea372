#include "engine/physics/detail/MatrixFrame.h"

#include <cmath>

namespace engine::physics {
namespace {

constexpr float kTinyLength = 1e-12f;

// A unit vector orthogonal to `v` (unit), for filling in a missing axis.
glm::vec3 AnyOrthogonal(glm::vec3 v) {
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

MatrixFrame DecomposeMatrix(const glm::mat4& objectToWorld) {
    MatrixFrame frame;
    frame.origin = glm::vec3(objectToWorld[3]);
    glm::vec3 columns[3] = {glm::vec3(objectToWorld[0]), glm::vec3(objectToWorld[1]), glm::vec3(objectToWorld[2])};
    glm::vec3 axes[3];
    bool present[3];
    for (int i = 0; i < 3; ++i) {
        frame.scale[i] = glm::length(columns[i]);
        present[i] = frame.scale[i] > kTinyLength && std::isfinite(frame.scale[i]);
        if (!present[i]) frame.scale[i] = 0.0f;
    }
    // Gram-Schmidt over the columns that have a direction.
    int found = 0;
    int order[3];
    for (int i = 0; i < 3; ++i) {
        if (!present[i]) continue;
        glm::vec3 v = columns[i];
        for (int j = 0; j < found; ++j) v -= glm::dot(v, axes[order[j]]) * axes[order[j]];
        const float length = glm::length(v);
        if (length <= kTinyLength * frame.scale[i]) {
            present[i] = false;  // parallel to an earlier column: treated as missing
            continue;
        }
        axes[i] = v / length;
        order[found++] = i;
    }
    // Fill in missing axes keeping the basis right-handed where it is ours to choose.
    if (found == 0) {
        axes[0] = {1.0f, 0.0f, 0.0f};
        axes[1] = {0.0f, 1.0f, 0.0f};
        axes[2] = {0.0f, 0.0f, 1.0f};
    } else if (found == 1) {
        const int a = order[0];
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        axes[b] = AnyOrthogonal(axes[a]);
        axes[c] = glm::cross(axes[a], axes[b]);
    } else if (found == 2) {
        const int missing = 3 - order[0] - order[1];
        axes[missing] = glm::cross(axes[(missing + 1) % 3], axes[(missing + 2) % 3]);
    }
    frame.rotation = glm::mat3(axes[0], axes[1], axes[2]);
    return frame;
}

}  // namespace engine::physics
