#pragma once
// A few dynamic bodies (trash, props) simulated by Bullet's discrete dynamics
// world among static box obstacles. Bullet types stay inside the .cpp.
//
// Units: metres, seconds, kilograms, radians. The world advances only in Step;
// the caller runs it once per fixed physics step and copies each body's pose back
// to its object. Not thread-safe.
//
// Static box colliders are obstacles here and ray-cast shapes in CollisionWorld:
// the box collider registers the same centre, size and matrix with both (the
// geometry is derived the same way, see MakeOrientedBox). Bodies themselves are
// not ray-cast targets unless their collider is also added to CollisionWorld and
// moved there after each step.
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

/// Handle of a body or obstacle in one RigidBodyWorld; same rules as ShapeId: valid
/// until removed, and a stale or null id makes every call a no-op that reports false.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

enum class BodyShape { Box, Sphere };

/// A dynamic body and its collider. The collider (centre, size or radius) is in
/// object space and scaled by `objectToWorld` like the ray-cast colliders; the body
/// moves the object's origin, so the collider keeps its offset from it.
struct BodyDefinition {
    BodyShape shape = BodyShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // boxes
    float radius = 0.5f;   // spheres
    glm::mat4 objectToWorld{1.0f};

    float mass = 1.0f;  // > 0
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};  // radians per second, world axes
    bool useGravity = true;
    // 1 lets the body move (or turn) along a world axis, 0 locks that axis.
    glm::vec3 linearFactor{1.0f};
    glm::vec3 angularFactor{1.0f};
    float linearDamping = 0.0f;   // fraction of velocity lost per second
    float angularDamping = 0.05f;
    float friction = 0.5f;
    float restitution = 0.0f;  // 0: no bounce, 1: full bounce
};

/// Where a body is: the object's origin and orientation in world space.
struct BodyPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class RigidBodyWorld {
public:
    explicit RigidBodyWorld(glm::vec3 gravity = {0.0f, -9.81f, 0.0f});
    ~RigidBodyWorld();
    RigidBodyWorld(const RigidBodyWorld&) = delete;
    RigidBodyWorld& operator=(const RigidBodyWorld&) = delete;

    /// A fixed box obstacle (a static box collider). Returns a null id (and logs)
    /// for a matrix or size that is not finite.
    BodyId AddStaticBox(glm::vec3 center, glm::vec3 size, const glm::mat4& objectToWorld);

    /// Returns a null id (and logs) for a mass that is not positive or data that is
    /// not finite.
    BodyId AddBody(const BodyDefinition& definition);

    bool Remove(BodyId id);
    bool Contains(BodyId id) const;

    /// Advances the simulation by one step of `seconds` (> 0; others do nothing).
    void Step(float seconds);

    /// Pose of a body (its object's origin) or obstacle (its box's centre); nothing
    /// for a stale id.
    std::optional<BodyPose> Pose(BodyId id) const;
    /// A body's object matrix for its current pose, with the scale it was added
    /// with; nothing for obstacles (whose pose is their box's centre) and stale ids.
    std::optional<glm::mat4> ObjectToWorld(BodyId id) const;

    /// Teleports a body (waking it); for obstacles, moves them.
    bool SetPose(BodyId id, const BodyPose& pose);
    std::optional<glm::vec3> Velocity(BodyId id) const;
    std::optional<glm::vec3> AngularVelocity(BodyId id) const;
    /// Setting a velocity wakes the body.
    bool SetVelocity(BodyId id, glm::vec3 velocity);
    bool SetAngularVelocity(BodyId id, glm::vec3 angularVelocity);

    /// A body at rest long enough (about two seconds below small speeds) sleeps:
    /// it stops moving and costs nothing until touched, woken or given a velocity.
    /// Obstacles always count as sleeping.
    bool IsSleeping(BodyId id) const;
    bool WakeUp(BodyId id);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
