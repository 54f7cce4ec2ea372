#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {
PhysicsSystem* g_physics = nullptr;
}  // namespace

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
    for (Collider* c : colliders_) c->shape_ = {};
    if (g_physics == this) g_physics = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() { return g_physics; }

void PhysicsSystem::AfterFixedUpdate(float) { Sync(); }

void PhysicsSystem::Add(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    const glm::mat4& m = collider.transform().localToWorldMatrix();
    const int layer = collider.gameObject().layer;
    collider.shape_ = collider.AddTo(world_, m, static_cast<std::uint32_t>(layer));
    collider.placedAt_ = m;
    collider.placedLayer_ = layer;
    colliders_.push_back(&collider);
}

void PhysicsSystem::Remove(Collider& collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it == colliders_.end()) return;
    world_.Remove(collider.shape_);
    collider.shape_ = {};
    colliders_.erase(it);
}

void PhysicsSystem::Sync() {
    for (Collider* c : colliders_) {
        const glm::mat4& m = c->transform().localToWorldMatrix();
        if (m != c->placedAt_) {
            world_.SetTransform(c->shape_, m);
            c->placedAt_ = m;
        }
        if (c->gameObject().layer != c->placedLayer_) {
            world_.SetLayer(c->shape_, static_cast<std::uint32_t>(c->gameObject().layer));
            c->placedLayer_ = c->gameObject().layer;
        }
    }
}

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                            int layerMask) {
    Sync();
    const auto found = world_.Raycast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask));
    if (!found) return false;
    hit.collider = static_cast<Collider*>(found->user);
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

}  // namespace engine
