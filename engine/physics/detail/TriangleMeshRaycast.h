#pragma once
// A triangle mesh collider's geometry: its own copy of the vertices and indices,
// Bullet's BVH over them, and the ray test that uses it. Internal to the physics
// folder: game code goes through CollisionWorld.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/detail/RayBoxIntersection.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine::physics {

class TriangleMeshRaycast {
public:
    /// Copies the mesh (object-space vertices, three indices per triangle). Returns
    /// nullptr and fills `error` when the data cannot make a mesh.
    static std::unique_ptr<TriangleMeshRaycast> Create(const std::vector<glm::vec3>& vertices,
                                                       const std::vector<uint32_t>& indices, std::string& error);
    ~TriangleMeshRaycast();
    TriangleMeshRaycast(const TriangleMeshRaycast&) = delete;
    TriangleMeshRaycast& operator=(const TriangleMeshRaycast&) = delete;

    /// Object-space shape; lives as long as this object.
    btBvhTriangleMeshShape* Shape() const { return shape_.get(); }

    /// Closest triangle hit by the world ray `origin + t * unitDirection` for t in
    /// [0, maxDistance]. `searchLength` (>= maxDistance) bounds the segment handed to
    /// Bullet; it should reach a little past the mesh or past maxDistance, whichever
    /// is nearer, so that a triangle exactly at maxDistance is still found. The
    /// distance and normal are recomputed in world space from the triangle found.
    std::optional<RayShapeHit> Intersect(const glm::mat4& objectToWorld, const glm::mat4& worldToObject,
                                         glm::vec3 origin, glm::vec3 unitDirection, float maxDistance,
                                         float searchLength) const;

private:
    TriangleMeshRaycast() = default;

    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine::physics
