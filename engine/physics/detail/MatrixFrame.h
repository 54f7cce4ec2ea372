#pragma once
// Splits an object-to-world matrix into the parts colliders need: an orthonormal
// frame and a per-axis scale. Colliders assume no shear.
#include <glm/glm.hpp>

namespace engine::physics {

struct MatrixFrame {
    glm::vec3 origin{0.0f};
    glm::mat3 rotation{1.0f};  // orthonormal columns (may be a reflection)
    glm::vec3 scale{1.0f};     // length of each basis column, >= 0
};

/// Column lengths become the scale; the columns are orthonormalised in x, y, z
/// order, and a zero-length column is replaced by the cross product of the others,
/// so even a flattened matrix yields a usable frame.
MatrixFrame DecomposeMatrix(const glm::mat4& objectToWorld);

}  // namespace engine::physics
