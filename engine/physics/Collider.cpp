#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

void Collider::OnEnable() {
    if (PhysicsSystem* p = PhysicsSystem::Current()) p->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* p = PhysicsSystem::Current()) p->Remove(*this);
}

glm::vec3 BoxCollider::WorldCenter() const { return transform().TransformPoint(center); }

physics::ShapeId BoxCollider::AddTo(physics::CollisionWorld& world, const glm::mat4& m, std::uint32_t layer) {
    return world.AddBox(center, size, m, layer, this);
}

glm::vec3 SphereCollider::WorldCenter() const { return transform().TransformPoint(center); }

physics::ShapeId SphereCollider::AddTo(physics::CollisionWorld& world, const glm::mat4& m, std::uint32_t layer) {
    return world.AddSphere(center, radius, m, layer, this);
}

ROOMY_REFLECT(BoxCollider, "BoxCollider", t) {
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

ROOMY_REFLECT(SphereCollider, "SphereCollider", t) {
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace engine
