#pragma once
// Colliders: shapes in the physics world that follow their object's world
// transform and active state. Ray casts and pointer picking hit only enabled
// colliders on active objects.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/detail/CollisionWorld.h"

namespace engine {

class PhysicsSystem;

class Collider : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The shape's centre in world space (what `click` aims at).
    virtual glm::vec3 WorldCenter() const = 0;

protected:
    friend class PhysicsSystem;
    virtual physics::ShapeId AddTo(physics::CollisionWorld& world, const glm::mat4& objectToWorld,
                                   std::uint32_t layer) = 0;

    physics::ShapeId shape_;
    glm::mat4 placedAt_{0.0f};  // the matrix the shape was last given
    std::uint64_t placedVersion_ = 0;  // the transform's change version at that time
    int placedLayer_ = -1;
};

class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 WorldCenter() const override;

protected:
    physics::ShapeId AddTo(physics::CollisionWorld& world, const glm::mat4& m, std::uint32_t layer) override;
};

// A triangle-mesh collider for room shells: the mesh of the MeshFilter on the
// same object (taken when the collider is enabled), hit from either side.
class MeshCollider final : public Collider {
public:
    glm::vec3 WorldCenter() const override;

protected:
    physics::ShapeId AddTo(physics::CollisionWorld& world, const glm::mat4& m, std::uint32_t layer) override;
};

class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    glm::vec3 WorldCenter() const override;

protected:
    physics::ShapeId AddTo(physics::CollisionWorld& world, const glm::mat4& m, std::uint32_t layer) override;
};

}  // namespace engine
