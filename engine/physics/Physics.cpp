/*
 * Ties scene components to two worlds: world_ holds collider shapes for ray casts, dynamics_ moves
 * rigid bodies among static boxes. AfterFixedUpdate passes teleports in, steps, writes poses back
 * to the transforms and then syncs the collision world. Ray casts sync moved colliders first, so
 * they also see moves made between steps. The placed* and writtenPose_ values on the components
 * record what each world was last told, and changes are found by comparing with them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// The system built last, or null; the static ray casts and Rigidbody reach physics through it.
PhysicsSystem* g_physics = nullptr;
}  // namespace

// Dereferences collider, so call it only on a hit filled in by a successful ray cast.
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsSystem* p = PhysicsSystem::Current();
    return p && p->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

PhysicsSystem::PhysicsSystem() { g_physics = this; }

PhysicsSystem::~PhysicsSystem() {
    // Components may outlive the system, so their ids are cleared before the worlds that issued
    // them go.
    for (Collider* c : colliders_) c->shape_ = {};
    for (Rigidbody* b : bodies_) b->body_ = {};
    // A newer system may already have taken over; it stays current.
    if (g_physics == this) g_physics = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() { return g_physics; }

void PhysicsSystem::AfterFixedUpdate(float step) {
    // Code may have moved a body's object since the last step: that is a teleport.
    for (Rigidbody* b : bodies_) {
        // Exact comparison works because writtenPose_ was read back from this same transform, not
        // rebuilt from the pose.
        const glm::mat4& m = b->transform().localToWorldMatrix();
        if (m != b->writtenPose_) dynamics_.SetPose(b->body_, {b->transform().position(), b->transform().rotation()});
    }
    if (!bodies_.empty()) dynamics_.Step(step);
    for (Rigidbody* b : bodies_) {
        // A body that dynamics_ rejected has a null id and no pose, so its transform is left
        // alone.
        if (auto pose = dynamics_.Pose(b->body_)) {
            b->transform().SetPosition(pose->position);
            b->transform().SetRotation(pose->rotation);
            b->writtenPose_ = b->transform().localToWorldMatrix();
        }
    }
    // Runs last so the collision world gets the poses written just above.
    Sync();
}

void PhysicsSystem::AddBody(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
    // Its own collider is part of the body now, not an obstacle.
    for (const auto& c : body.gameObject().components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get())) RemoveObstacle(*collider);
    }
    body.body_ = dynamics_.AddBody(body.Definition());
    body.writtenPose_ = body.transform().localToWorldMatrix();
    bodies_.push_back(&body);
}

void PhysicsSystem::RemoveBody(Rigidbody& body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (it == bodies_.end()) return;
    dynamics_.Remove(body.body_);
    body.body_ = {};
    bodies_.erase(it);
}

void PhysicsSystem::AddObstacle(Collider& collider) {
    auto* box = dynamic_cast<BoxCollider*>(&collider);
    // Only boxes without a Rigidbody on their object become obstacles; other colliders are still
    // hit by rays.
    if (!box || collider.GetComponent<Rigidbody>()) return;
    obstacles_.emplace_back(&collider,
                            dynamics_.AddStaticBox(box->center, box->size, collider.transform().localToWorldMatrix()));
}

void PhysicsSystem::RemoveObstacle(Collider& collider) {
    for (auto it = obstacles_.begin(); it != obstacles_.end(); ++it) {
        if (it->first == &collider) {
            dynamics_.Remove(it->second);
            obstacles_.erase(it);
            // The erase invalidated the iterator, so the loop must end here.
            return;
        }
    }
}

void PhysicsSystem::Add(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    const glm::mat4& m = collider.transform().localToWorldMatrix();
    const int layer = collider.gameObject().layer;
    collider.shape_ = collider.AddTo(world_, m, static_cast<std::uint32_t>(layer));
    // Remember what world_ was given; SyncMoved and Sync compare against these three values.
    collider.placedAt_ = m;
    collider.placedVersion_ = collider.transform().changeVersion();
    collider.placedLayer_ = layer;
    // Balanced by RemoveWatcher in Remove; the duplicate check above keeps it to one per listed
    // collider.
    collider.transform().AddWatcher();
    colliders_.push_back(&collider);
    AddObstacle(collider);
}

void PhysicsSystem::Remove(Collider& collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it == colliders_.end()) return;
    world_.Remove(collider.shape_);
    collider.shape_ = {};
    collider.transform().RemoveWatcher();
    colliders_.erase(it);
    RemoveObstacle(collider);
}

// Layers are compared collider by collider, since the change count read in SyncMoved is about
// transforms.
void PhysicsSystem::Sync() {
    SyncMoved();
    for (Collider* c : colliders_) {
        if (c->gameObject().layer != c->placedLayer_) {
            world_.SetLayer(c->shape_, static_cast<std::uint32_t>(c->gameObject().layer));
            c->placedLayer_ = c->gameObject().layer;
        }
    }
}

void PhysicsSystem::SyncMoved() {
    // One comparison skips the whole loop when nothing watched has changed, which keeps repeated
    // ray casts cheap.
    if (Transform::watchedChangeCount() == syncedChangeCount_) return;
    for (Collider* c : colliders_) {
        const Transform& t = c->transform();
        if (t.changeVersion() == c->placedVersion_) continue;
        const glm::mat4& m = t.localToWorldMatrix();
        // Stored even if the matrix turns out equal, so the same change is not examined again.
        c->placedVersion_ = t.changeVersion();
        // A change that lands on the same matrix keeps the broadphase as it is.
        if (m != c->placedAt_) {
            world_.SetTransform(c->shape_, m);
            c->placedAt_ = m;
        }
    }
    syncedChangeCount_ = Transform::watchedChangeCount();
}

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    SyncMoved();
    // The cast keeps the bits: a mask of -1 becomes 0xFFFFFFFF, which selects all 32 layers.
    auto found = world_.Raycast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask));
    if (found &&
        static_cast<Collider*>(found->user)->gameObject().layer != static_cast<Collider*>(found->user)->placedLayer_) {
        // Game code moved what it hit to another layer since the last step: bring
        // every layer up to date and ask again.
        Sync();
        found = world_.Raycast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask));
    }
    // On a miss `hit` keeps whatever the caller had in it.
    if (!found) return false;
    hit.collider = static_cast<Collider*>(found->user);
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

}  // namespace engine
