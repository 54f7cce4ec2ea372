#pragma once
// The physics subsystem that keeps the collision world in step with the scene:
// colliders join when enabled, leave when disabled, and their shapes are moved
// to their objects' current world transforms after every physics step and, when
// some transform changed since, before a ray cast. A layer change is seen at
// once by a ray that would hit the object where it was; one onto a layer a ray
// asks for, from the next physics step.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/detail/Subsystem.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/RigidBodyWorld.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem final : public Subsystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    static PhysicsSystem* Current();

    void AfterFixedUpdate(float step) override;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Moves every shape whose object moved, changed layer or scale since the last sync.
    void Sync();
    // Only the moves, and nothing at all when no transform changed since the last sync.
    void SyncMoved();
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask);
    physics::CollisionWorld& world() { return world_; }
    std::size_t colliderCount() const { return colliders_.size(); }

    // Dynamic bodies: box colliders without a rigidbody are their static obstacles.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    physics::RigidBodyWorld& dynamics() { return dynamics_; }

private:
    void AddObstacle(Collider& collider);
    void RemoveObstacle(Collider& collider);

    physics::CollisionWorld world_;
    physics::RigidBodyWorld dynamics_;
    std::vector<Collider*> colliders_;
    std::vector<std::pair<Collider*, physics::BodyId>> obstacles_;
    std::vector<Rigidbody*> bodies_;
    std::uint64_t syncedChangeCount_ = 0;  // Transform::watchedChangeCount() at the last SyncMoved
};

}  // namespace engine
