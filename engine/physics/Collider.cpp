/*
 * Puts box, sphere and mesh colliders into the physics world and takes them out again as their
 * components are enabled and disabled. Both go through the current PhysicsSystem and do nothing
 * when there is none. Each AddTo hands the world an object-space shape plus the matrix that places
 * it. The world keeps a raw pointer to the collider and returns it with ray hits, so a shape must
 * not outlive its collider.
 */
#include "engine/physics/Collider.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void Collider::OnEnable() {
    if (PhysicsSystem* p = PhysicsSystem::Current()) p->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* p = PhysicsSystem::Current()) p->Remove(*this);
}

glm::vec3 BoxCollider::WorldCenter() const { return transform().TransformPoint(center); }

// The world stores center and size as they are now; a later SetTransform reuses those copies and
// does not see edits to the fields.
physics::ShapeId BoxCollider::AddTo(physics::CollisionWorld& world, const glm::mat4& m, std::uint32_t layer) {
    return world.AddBox(center, size, m, layer, this);
}

glm::vec3 MeshCollider::WorldCenter() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertices.empty()) return transform().position();
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& v : filter->sharedMesh()->vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The middle of the object-space bounds, not the mean of the vertices: bounds from (0, 0, 0)
    // to (4, 2, 6) give (2, 1, 3) before the transform.
    return transform().TransformPoint((lo + hi) * 0.5f);
}

physics::ShapeId MeshCollider::AddTo(physics::CollisionWorld& world, const glm::mat4& m, std::uint32_t layer) {
    auto* filter = GetComponent<MeshFilter>();
    // The empty id returned here means no shape was added. A mesh without vertices passes this
    // test and is left to AddMesh.
    if (!filter || !filter->sharedMesh()) {
        Log::Error("MeshCollider on \"" + gameObject().Path() + "\" has no mesh to collide with");
        return {};
    }
    const Mesh& mesh = *filter->sharedMesh();
    return world.AddMesh(mesh.vertices, mesh.indices, m, layer, this);
}

glm::vec3 SphereCollider::WorldCenter() const { return transform().TransformPoint(center); }

physics::ShapeId SphereCollider::AddTo(physics::CollisionWorld& world, const glm::mat4& m, std::uint32_t layer) {
    return world.AddSphere(center, radius, m, layer, this);
}

ROOMY_REFLECT(BoxCollider, "BoxCollider", t) {
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

ROOMY_REFLECT(MeshCollider, "MeshCollider", t) {}

ROOMY_REFLECT(SphereCollider, "SphereCollider", t) {
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace engine
