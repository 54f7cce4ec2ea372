#pragma once
// The static collision world behind colliders and pointer picking: boxes, spheres
// and triangle meshes, queried by exact closest-hit ray casts. The shapes' world
// boxes make the ray tree (BroadphaseRayTree); meshes keep Bullet's triangle tree
// for the walk inside them. Bullet types stay inside the .cpp.
//
// Units are world units throughout; distances are measured along the normalised
// ray direction. Not thread-safe: one thread owns the world. Raycast is const but
// brings its ray tree up to date first: after shapes come or go the next ray cast
// pays for building it (about 0.35 ms per thousand shapes); a move refits it in
// place; further rays cost well under a microsecond.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/detail/Layers.h"

namespace engine::physics {

/// Handle of a shape in one CollisionWorld. Valid from the Add call that returned
/// it until Remove; after that (or for a default-constructed id) every call that
/// takes it does nothing and reports failure. Index 0 is never used, so a
/// zero-initialised id is null.
struct ShapeId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(ShapeId, ShapeId) = default;
};

/// Closest hit of a ray. `user` is the pointer given when the shape was added.
struct RayHit {
    void* user = nullptr;
    ShapeId shape;
    glm::vec3 point{0.0f};   // world position of the hit
    glm::vec3 normal{0.0f};  // world surface normal, unit length, facing against the ray
    float distance = 0.0f;   // from the origin along the normalised direction
};

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    /// A box collider: `center` and `size` in the object's local space, placed by
    /// `objectToWorld` (rotation, translation and non-uniform scale; no shear). The
    /// scaled box stays an oriented box. `layer` is 0..31; `user` is handed back in
    /// hits and never dereferenced. Returns a null id (and logs) for a bad layer or
    /// a matrix that is not finite.
    ShapeId AddBox(glm::vec3 center, glm::vec3 size, const glm::mat4& objectToWorld, uint32_t layer, void* user);

    /// A sphere collider; the radius is scaled by the largest axis scale.
    ShapeId AddSphere(glm::vec3 center, float radius, const glm::mat4& objectToWorld, uint32_t layer, void* user);

    /// A triangle mesh collider (room shells): object-space vertices, three indices
    /// per triangle. The data is copied. Both faces of a triangle are hit. Returns a
    /// null id (and logs) for an empty mesh, an index past the vertices or a bad layer.
    ShapeId AddMesh(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                    const glm::mat4& objectToWorld, uint32_t layer, void* user);

    /// Moves a shape; its local centre, size, radius or mesh stay as added.
    bool SetTransform(ShapeId id, const glm::mat4& objectToWorld);
    /// A disabled shape keeps its id and settings but is out of the broadphase, so
    /// no ray hits it.
    bool SetEnabled(ShapeId id, bool enabled);
    bool SetLayer(ShapeId id, uint32_t layer);
    bool Remove(ShapeId id);

    bool Contains(ShapeId id) const;
    /// Shapes added and not removed, enabled or not.
    std::size_t ShapeCount() const;

    /// Closest hit of the ray `origin + t * normalize(direction)` for t in
    /// [0, maxDistance] among enabled shapes whose layer bit is in `layerMask`. A hit
    /// exactly at maxDistance counts. A zero or non-finite direction hits nothing.
    /// A ray that starts strictly inside a box or sphere does not hit that shape
    /// (it still finds the shapes ahead); mesh triangles are hit from either side.
    /// An infinite maxDistance is allowed.
    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  uint32_t layerMask = kDefaultRaycastMask) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
