/*
 * Connects the Rigidbody component to the current PhysicsSystem. Enabling registers it, and the
 * system calls Definition to build the simulated body and stores its id in body_. The velocity and
 * sleep methods then go through that id, and have no effect or return zero or false while there is
 * no system or body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsSystem.h"

namespace engine {

void Rigidbody::OnEnable() {
    if (PhysicsSystem* p = PhysicsSystem::Current()) p->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* p = PhysicsSystem::Current()) p->RemoveBody(*this);
}

// Read when the body is created, so later changes to these fields do not alter a body already in
// the simulation.
physics::BodyDefinition Rigidbody::Definition() const {
    physics::BodyDefinition d;
    // A box wins when both colliders are present; with neither, the definition's default shape
    // stays. Sizes are passed unscaled because the matrix brings the scale.
    if (auto* box = GetComponent<BoxCollider>()) {
        d.shape = physics::BodyShape::Box;
        d.center = box->center;
        d.size = box->size;
    } else if (auto* sphere = GetComponent<SphereCollider>()) {
        d.shape = physics::BodyShape::Sphere;
        d.center = sphere->center;
        d.radius = sphere->radius;
    }
    d.objectToWorld = transform().localToWorldMatrix();
    // Zero, negative and NaN masses become 1, since the dynamics world would reject them.
    d.mass = mass > 0.0f ? mass : 1.0f;
    d.useGravity = useGravity;
    // Freezing only y gives (1, 0, 1), which cancels motion along world y.
    d.linearFactor = glm::vec3(freezePositionX ? 0 : 1, freezePositionY ? 0 : 1, freezePositionZ ? 0 : 1);
    d.angularFactor = glm::vec3(freezeRotationX ? 0 : 1, freezeRotationY ? 0 : 1, freezeRotationZ ? 0 : 1);
    d.linearDamping = drag;
    d.angularDamping = angularDrag;
    d.friction = friction;
    d.restitution = bounciness;
    return d;
}

namespace {
physics::RigidBodyWorld* Dynamics() {
    PhysicsSystem* p = PhysicsSystem::Current();
    return p ? &p->dynamics() : nullptr;
}
}  // namespace

glm::vec3 Rigidbody::velocity() const {
    auto* d = Dynamics();
    // The inner fallback covers a system that does not know the body, for example while this
    // component is disabled.
    return d ? d->Velocity(body_).value_or(glm::vec3(0.0f)) : glm::vec3(0.0f);
}
void Rigidbody::SetVelocity(glm::vec3 v) {
    if (auto* d = Dynamics()) d->SetVelocity(body_, v);
}
glm::vec3 Rigidbody::angularVelocity() const {
    auto* d = Dynamics();
    return d ? d->AngularVelocity(body_).value_or(glm::vec3(0.0f)) : glm::vec3(0.0f);
}
void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    if (auto* d = Dynamics()) d->SetAngularVelocity(body_, w);
}
bool Rigidbody::IsSleeping() const {
    auto* d = Dynamics();
    return d && d->IsSleeping(body_);
}
void Rigidbody::WakeUp() {
    if (auto* d = Dynamics()) d->WakeUp(body_);
}

// body_ and writtenPose_ are left out: they are run-time state that belongs to PhysicsSystem.
ROOMY_REFLECT(Rigidbody, "Rigidbody", t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("friction", &Rigidbody::friction);
    t.Field("bounciness", &Rigidbody::bounciness);
    t.Field("freezePositionX", &Rigidbody::freezePositionX);
    t.Field("freezePositionY", &Rigidbody::freezePositionY);
    t.Field("freezePositionZ", &Rigidbody::freezePositionZ);
    t.Field("freezeRotationX", &Rigidbody::freezeRotationX);
    t.Field("freezeRotationY", &Rigidbody::freezeRotationY);
    t.Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    t.Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
