#pragma once
// Rigidbody: makes its object a dynamic body moved by the physics steps. Its
// shape is the BoxCollider or SphereCollider on the same object (a unit box
// without one). Static box colliders elsewhere are what it collides with.
// After each physics step the body's pose is written to the object's
// transform; moving the transform from code teleports the body.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/detail/RigidBodyWorld.h"

namespace engine {

class PhysicsSystem;

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0.0f;          // fraction of velocity lost per second
    float angularDrag = 0.05f;
    float friction = 0.5f;
    float bounciness = 0.0f;
    // Constraints: a frozen axis neither moves (position) nor turns (rotation).
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 w);
    // True once the body has come to rest and the simulation let it sleep.
    bool IsSleeping() const;
    void WakeUp();

private:
    friend class PhysicsSystem;
    physics::BodyDefinition Definition() const;
    physics::BodyId body_;
    glm::mat4 writtenPose_{0.0f};  // the matrix this body last gave its transform
};

}  // namespace engine
