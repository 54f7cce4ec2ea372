#include "engine/physics/CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/detail/SlotMap.h"
#include "engine/physics/detail/BroadphaseRayTree.h"
#include "engine/physics/detail/MatrixFrame.h"
#include "engine/physics/detail/RayBoxIntersection.h"
#include "engine/physics/detail/RayDirection.h"
#include "engine/physics/detail/RaySphereIntersection.h"
#include "engine/physics/detail/TriangleMeshRaycast.h"

namespace engine::physics {
namespace {

enum class ShapeKind : uint8_t { Box, Sphere, Mesh };

// What the ray walk reads for every box it reaches: one cache line, kept apart
// from the bookkeeping (spheres and meshes are rarer and read their slot).
struct alignas(64) HotShape {
    OrientedBox box;
    uint32_t layerBit = 0;
};
static_assert(sizeof(HotShape) == 64, "one cache line per shape");

struct Slot {
    bool enabled = true;
    uint32_t layer = 0;
    void* user = nullptr;
    WorldSphere sphere;  // spheres only
    glm::vec3 localCenter{0.0f};
    glm::vec3 localSize{0.0f};
    float localRadius = 0.0f;
    glm::mat4 objectToWorld{1.0f};  // meshes only: shear removed, as the ray walk sees it
    glm::mat4 worldToObject{1.0f};
    std::unique_ptr<TriangleMeshRaycast> mesh;
    float aabbMin[3] = {0, 0, 0};  // world box, padding included
    float aabbMax[3] = {0, 0, 0};
};

// Broadphase boxes are padded so that rounding in the node tests can never drop
// a shape the exact test would hit.
constexpr float kAabbPaddingAbsolute = 1e-3f;
constexpr float kAabbPaddingRelative = 1e-4f;
// Past the mesh's far side, so a triangle exactly at the end of the ray is inside
// the segment Bullet walks.
constexpr float kMeshSearchPadding = 1e-2f;
// Moves refit the ray tree in place (a build costs about 0.35 ms per thousand
// leaves); after as many moves as it has leaves (at least this many) it is
// rebuilt, so its splits follow where things went.
constexpr std::size_t kMinimumRefitsBeforeRebuild = 64;

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// The world box around a box of `halfExtents` along `axes` (columns of a
// rotation and scale) about `center`.
void BoundsOf(glm::vec3 center, const glm::vec3 axes[3], glm::vec3 halfExtents, glm::vec3& min, glm::vec3& max) {
    const glm::vec3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                            glm::abs(axes[2]) * halfExtents.z;
    min = center - reach;
    max = center + reach;
}

glm::mat4 ComposeFrame(const MatrixFrame& frame, glm::vec3 scale) {
    glm::mat4 m(1.0f);
    for (int i = 0; i < 3; ++i) m[i] = glm::vec4(frame.rotation[i] * scale[i], 0.0f);
    m[3] = glm::vec4(frame.origin, 1.0f);
    return m;
}

}  // namespace

struct CollisionWorld::Impl {
    // What every ray cast reads comes first, side by side (two cache lines): after
    // a frame's other work each line it reads is a wait for memory.
    alignas(64) mutable BroadphaseRayTree rayTree;
    mutable bool rayTreeStale = true;
    // By slot index, beside the slots: what the ray walk reads.
    std::vector<HotShape> hot = std::vector<HotShape>(1);
    std::vector<ShapeKind> kinds = std::vector<ShapeKind>(1);

    SlotMap<Slot> slots;
    mutable std::size_t refitsSinceBuild = 0;
    mutable std::vector<BroadphaseRayTree::Leaf> leaves;  // scratch for a build

    Slot* Find(ShapeId id) { return slots.Get({id.index, id.generation}); }

    static bool CheckLayer(uint32_t layer, const char* what) {
        if (layer < kLayerCount) return true;
        Log::Error(std::string("physics: ") + what + " on layer " + std::to_string(layer) +
                   " rejected: layers are 0.." + std::to_string(kLayerCount - 1));
        return false;
    }

    static bool CheckMatrix(const glm::mat4& m, const char* what) {
        if (IsFinite(m)) return true;
        Log::Error(std::string("physics: ") + what + " rejected: its matrix is not finite");
        return false;
    }

    ShapeId Allocate(ShapeKind kind, uint32_t layer, void* user) {
        Slot slot;
        slot.layer = layer;
        slot.user = user;
        const SlotHandle<> handle = slots.Insert(std::move(slot));
        hot.resize(slots.slotCount());
        kinds.resize(slots.slotCount());
        hot[handle.index] = HotShape{};
        hot[handle.index].layerBit = 1u << layer;
        kinds[handle.index] = kind;
        return ShapeId{handle.index, handle.generation};
    }

    // Brings the cached world geometry and the world box in line with `objectToWorld`.
    void Place(uint32_t index, const glm::mat4& objectToWorld) {
        Slot& slot = slots.At(index);
        HotShape& h = hot[index];
        glm::vec3 min(0.0f), max(0.0f);
        switch (kinds[index]) {
            case ShapeKind::Box: {
                h.box = MakeOrientedBox(slot.localCenter, slot.localSize, objectToWorld);
                BoundsOf(h.box.center, h.box.axes, h.box.halfExtents, min, max);
                break;
            }
            case ShapeKind::Sphere: {
                slot.sphere = MakeWorldSphere(slot.localCenter, slot.localRadius, objectToWorld);
                min = slot.sphere.center - glm::vec3(slot.sphere.radius);
                max = slot.sphere.center + glm::vec3(slot.sphere.radius);
                break;
            }
            case ShapeKind::Mesh: {
                const MatrixFrame frame = DecomposeMatrix(objectToWorld);
                // A flattened axis would make the inverse singular; a sliver of
                // thickness keeps the object-space ray walk defined.
                const glm::vec3 scale = glm::max(frame.scale, glm::vec3(1e-6f));
                slot.objectToWorld = ComposeFrame(frame, scale);
                slot.worldToObject = glm::inverse(slot.objectToWorld);
                const btBvhTriangleMeshShape& shape = *slot.mesh->Shape();
                const btVector3 lo = shape.getLocalAabbMin(), hi = shape.getLocalAabbMax();
                const glm::vec3 localMin(lo.x(), lo.y(), lo.z()), localMax(hi.x(), hi.y(), hi.z());
                const glm::vec3 center = glm::vec3(slot.objectToWorld * glm::vec4(0.5f * (localMin + localMax), 1.0f));
                const glm::vec3 axes[3] = {glm::vec3(slot.objectToWorld[0]), glm::vec3(slot.objectToWorld[1]),
                                           glm::vec3(slot.objectToWorld[2])};
                BoundsOf(center, axes, 0.5f * (localMax - localMin), min, max);
                break;
            }
        }
        // Rounding grows with the size of the box and with its distance from the
        // origin; the padding keeps the node tests from ever dropping a shape the
        // exact test would hit.
        const glm::vec3 extent = max - min;
        const glm::vec3 far = glm::max(glm::abs(min), glm::abs(max));
        const float size = std::max({extent.x, extent.y, extent.z});
        const float reach = std::max({far.x, far.y, far.z});
        const float pad = kAabbPaddingAbsolute + kAabbPaddingRelative * std::max(size, reach);
        for (int i = 0; i < 3; ++i) {
            slot.aabbMin[i] = min[i] - pad;
            slot.aabbMax[i] = max[i] + pad;
        }
        if (slot.enabled) ShapeMoved(index, slot);
    }

    // A shape already in a current ray tree moves its leaf; anything else rebuilds.
    void ShapeMoved(uint32_t index, const Slot& slot) {
        const std::size_t leaves = slots.size();
        if (!rayTreeStale && refitsSinceBuild < std::max(kMinimumRefitsBeforeRebuild, leaves) &&
            rayTree.Refit(index, slot.aabbMin, slot.aabbMax)) {
            ++refitsSinceBuild;
            return;
        }
        BroadphaseChanged();
    }

    void BroadphaseChanged() { rayTreeStale = true; }

    // Brings the ray tree up to date before a walk: every enabled shape a leaf.
    void PrepareRayTree() const {
        if (!rayTreeStale) return;
        leaves.clear();
        slots.ForEach([&](uint32_t index, const Slot& slot) {
            if (!slot.enabled) return;
            BroadphaseRayTree::Leaf leaf{index, {}, {}};
            std::copy(slot.aabbMin, slot.aabbMin + 3, leaf.min);
            std::copy(slot.aabbMax, slot.aabbMax + 3, leaf.max);
            leaves.push_back(leaf);
        });
        rayTree.Build(leaves);
        rayTreeStale = false;
        refitsSinceBuild = 0;
    }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}
CollisionWorld::~CollisionWorld() = default;

ShapeId CollisionWorld::AddBox(glm::vec3 center, glm::vec3 size, const glm::mat4& objectToWorld, uint32_t layer,
                               void* user) {
    if (!Impl::CheckLayer(layer, "box") || !Impl::CheckMatrix(objectToWorld, "box")) return {};
    if (!IsFinite(center) || !IsFinite(size)) {
        Log::Error("physics: box rejected: its centre or size is not finite");
        return {};
    }
    const ShapeId id = impl_->Allocate(ShapeKind::Box, layer, user);
    Slot& slot = impl_->slots.At(id.index);
    slot.localCenter = center;
    slot.localSize = size;
    impl_->BroadphaseChanged();  // a new leaf: the tree has no place for it
    impl_->Place(id.index, objectToWorld);
    return id;
}

ShapeId CollisionWorld::AddSphere(glm::vec3 center, float radius, const glm::mat4& objectToWorld, uint32_t layer,
                                  void* user) {
    if (!Impl::CheckLayer(layer, "sphere") || !Impl::CheckMatrix(objectToWorld, "sphere")) return {};
    if (!IsFinite(center) || !std::isfinite(radius)) {
        Log::Error("physics: sphere rejected: its centre or radius is not finite");
        return {};
    }
    const ShapeId id = impl_->Allocate(ShapeKind::Sphere, layer, user);
    Slot& slot = impl_->slots.At(id.index);
    slot.localCenter = center;
    slot.localRadius = radius;
    impl_->BroadphaseChanged();  // a new leaf: the tree has no place for it
    impl_->Place(id.index, objectToWorld);
    return id;
}

ShapeId CollisionWorld::AddMesh(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                                const glm::mat4& objectToWorld, uint32_t layer, void* user) {
    if (!Impl::CheckLayer(layer, "mesh") || !Impl::CheckMatrix(objectToWorld, "mesh")) return {};
    std::string error;
    std::unique_ptr<TriangleMeshRaycast> mesh = TriangleMeshRaycast::Create(vertices, indices, error);
    if (!mesh) {
        Log::Error("physics: " + error);
        return {};
    }
    const ShapeId id = impl_->Allocate(ShapeKind::Mesh, layer, user);
    Slot& slot = impl_->slots.At(id.index);
    slot.mesh = std::move(mesh);
    impl_->BroadphaseChanged();  // a new leaf: the tree has no place for it
    impl_->Place(id.index, objectToWorld);
    return id;
}

bool CollisionWorld::SetTransform(ShapeId id, const glm::mat4& objectToWorld) {
    if (!impl_->Find(id) || !Impl::CheckMatrix(objectToWorld, "move")) return false;
    impl_->Place(id.index, objectToWorld);
    return true;
}

bool CollisionWorld::SetEnabled(ShapeId id, bool enabled) {
    Slot* slot = impl_->Find(id);
    if (!slot) return false;
    if (slot->enabled == enabled) return true;
    slot->enabled = enabled;
    impl_->BroadphaseChanged();  // a leaf comes or goes
    return true;
}

bool CollisionWorld::SetLayer(ShapeId id, uint32_t layer) {
    Slot* slot = impl_->Find(id);
    if (!slot || !Impl::CheckLayer(layer, "layer change")) return false;
    slot->layer = layer;
    impl_->hot[id.index].layerBit = 1u << layer;
    return true;
}

bool CollisionWorld::Remove(ShapeId id) {
    Slot* slot = impl_->Find(id);
    if (!slot) return false;
    if (slot->enabled) impl_->BroadphaseChanged();
    impl_->slots.Erase({id.index, id.generation});
    impl_->hot[id.index] = HotShape{};
    return true;
}

bool CollisionWorld::Contains(ShapeId id) const { return impl_->Find(id) != nullptr; }

std::size_t CollisionWorld::ShapeCount() const { return impl_->slots.size(); }

std::optional<RayHit> CollisionWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                              uint32_t layerMask) const {
    if (!IsFinite(origin) || std::isnan(maxDistance) || maxDistance < 0.0f) return {};
    const std::optional<glm::vec3> normalized = NormalizeRayDirection(direction);
    if (!normalized) return {};
    const glm::vec3 unit = *normalized;

    impl_->PrepareRayTree();
    const SlabRay ray = SlabRay::Make(origin, unit);
    float best = maxDistance;
    uint32_t bestIndex = 0;
    RayShapeHit bestHit;  // for spheres and meshes; a box's normal is found at the end
    const auto consider = [&](uint32_t index, const std::optional<RayShapeHit>& hit) {
        if (hit && (bestIndex == 0 || hit->distance < best)) {
            best = hit->distance;
            bestIndex = index;
            bestHit = *hit;
        }
    };
    // The walk skips every box that starts beyond `best`, so each exact test below
    // can only improve on the hit so far (or tie with it).
    impl_->rayTree.Walk(ray, best, [&](uint32_t index) {
        const HotShape& shape = impl_->hot[index];
        if ((shape.layerBit & layerMask) == 0) return;
        switch (impl_->kinds[index]) {
            case ShapeKind::Box: {
                // Boxes are most of what a ray meets: keep the update free of branches.
                float distance;
                const bool better = RayBoxDistance(shape.box, origin, unit, best, distance);
                best = better ? distance : best;
                bestIndex = better ? index : bestIndex;
                break;
            }
            case ShapeKind::Sphere:
                consider(index, IntersectRaySphere(impl_->slots.At(index).sphere, origin, unit, best));
                break;
            case ShapeKind::Mesh: {
                const Slot& slot = impl_->slots.At(index);
                const float reach = std::min(best, std::max(ray.Exit(slot.aabbMin, slot.aabbMax), 0.0f));
                const float search = reach + kMeshSearchPadding * (1.0f + reach);
                consider(index,
                         slot.mesh->Intersect(slot.objectToWorld, slot.worldToObject, origin, unit, best, search));
                break;
            }
        }
    });
    if (bestIndex != 0 && impl_->kinds[bestIndex] == ShapeKind::Box) {
        // The same arithmetic again, limited to the distance it gave: same answer.
        const std::optional<RayShapeHit> hit = IntersectRayBox(impl_->hot[bestIndex].box, origin, unit, best);
        if (!hit) return {};
        bestHit = *hit;
    }
    if (bestIndex == 0) return {};
    const SlotHandle<> handle = impl_->slots.HandleAt(bestIndex);
    RayHit hit;
    hit.user = impl_->slots.At(bestIndex).user;
    hit.shape = ShapeId{handle.index, handle.generation};
    hit.distance = bestHit.distance;
    hit.normal = bestHit.normal;
    hit.point = origin + unit * bestHit.distance;
    return hit;
}

}  // namespace engine::physics
