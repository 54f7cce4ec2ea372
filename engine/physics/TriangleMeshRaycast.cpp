#include "engine/physics/detail/TriangleMeshRaycast.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine::physics {
namespace {

// Keeps the nearest triangle Bullet reports; returning the fraction makes Bullet
// skip triangles farther than the best one so far.
struct NearestTriangle : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    int triangle = -1;

    btScalar reportHit(const btVector3&, btScalar hitFraction, int, int triangleIndex) override {
        triangle = triangleIndex;
        return hitFraction;
    }
};

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

std::unique_ptr<TriangleMeshRaycast> TriangleMeshRaycast::Create(const std::vector<glm::vec3>& vertices,
                                                                 const std::vector<uint32_t>& indices,
                                                                 std::string& error) {
    if (indices.empty() || indices.size() % 3 != 0) {
        error = "mesh needs a non-zero multiple of three indices, got " + std::to_string(indices.size());
        return nullptr;
    }
    for (const uint32_t index : indices) {
        if (index >= vertices.size()) {
            error = "mesh index " + std::to_string(index) + " is outside its " + std::to_string(vertices.size()) +
                    " vertices";
            return nullptr;
        }
    }
    for (const glm::vec3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "mesh has a vertex that is not a finite number";
            return nullptr;
        }
    }
    std::unique_ptr<TriangleMeshRaycast> mesh(new TriangleMeshRaycast());
    mesh->vertices_ = vertices;
    mesh->indices_ = indices;
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "Bullet reads the vertices in place");
    // int and uint32_t may alias; every index was checked to fit the vertex count.
    mesh->meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices_.size() / 3), reinterpret_cast<int*>(mesh->indices_.data()),
        static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(mesh->vertices_.size()),
        reinterpret_cast<btScalar*>(mesh->vertices_.data()), static_cast<int>(sizeof(glm::vec3)));
    mesh->shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh->meshInterface_.get(), true, true);
    return mesh;
}

TriangleMeshRaycast::~TriangleMeshRaycast() = default;

std::optional<RayShapeHit> TriangleMeshRaycast::Intersect(const glm::mat4& objectToWorld,
                                                          const glm::mat4& worldToObject, glm::vec3 origin,
                                                          glm::vec3 unitDirection, float maxDistance,
                                                          float searchLength) const {
    // An affine map keeps the segment's parametrisation, so the search runs in
    // object space and needs no scaled copy of the mesh.
    const glm::vec3 from = glm::vec3(worldToObject * glm::vec4(origin, 1.0f));
    const glm::vec3 to = glm::vec3(worldToObject * glm::vec4(origin + unitDirection * searchLength, 1.0f));
    NearestTriangle nearest(ToBullet(from), ToBullet(to));
    shape_->performRaycast(&nearest, ToBullet(from), ToBullet(to));
    if (nearest.triangle < 0) return std::nullopt;

    // Bullet's fraction is relative to the padded segment; the distance is taken
    // again from the plane of the triangle it found, in world space.
    const std::size_t first = static_cast<std::size_t>(nearest.triangle) * 3;
    const glm::vec3 a = glm::vec3(objectToWorld * glm::vec4(vertices_[indices_[first]], 1.0f));
    const glm::vec3 b = glm::vec3(objectToWorld * glm::vec4(vertices_[indices_[first + 1]], 1.0f));
    const glm::vec3 c = glm::vec3(objectToWorld * glm::vec4(vertices_[indices_[first + 2]], 1.0f));
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float facing = glm::dot(normal, unitDirection);
    if (facing == 0.0f) return std::nullopt;
    const float distance = glm::dot(normal, a - origin) / facing;
    if (!(distance >= 0.0f && distance <= maxDistance)) return std::nullopt;
    normal = glm::normalize(facing > 0.0f ? -normal : normal);
    return RayShapeHit{distance, normal};
}

}  // namespace engine::physics
