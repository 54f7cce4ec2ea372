#pragma once
// Ray casts for game code, through the physics subsystem of the current world
// (engine/physics/detail/PhysicsSystem.h), which keeps the collision world in step with
// the scene.
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/detail/Ray.h"
#include "engine/physics/detail/Layers.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject& gameObject() const;
    Transform& transform() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kDefaultRaycastLayers = static_cast<int>(physics::kDefaultRaycastMask);

    // The closest hit along the ray within maxDistance; false when nothing is hit
    // (or no physics system exists).
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
