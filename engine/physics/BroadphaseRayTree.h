#pragma once
// A compact copy of the dbvt broadphase's trees, laid out for ray walks: one cache
// line per internal node holding both children's boxes, leaves naming the
// collision world's slot directly. Bullet's own nodes are scattered through the
// heap and a walk over them waits on one cache miss after another; this copy is
// rebuilt from them (same topology, same boxes) whenever the broadphase changed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

struct btDbvtBroadphase;
struct btDbvtNode;

namespace engine::physics {

/// The ray in the form the node tests want: origin and reciprocal direction. A zero
/// component gets a huge finite reciprocal instead of infinity, so a box face
/// through the origin gives 0, never 0 * inf.
struct SlabRay {
    float origin[3];
    float inverse[3];

    static SlabRay Make(glm::vec3 from, glm::vec3 unitDirection) {
        SlabRay ray;
        for (int i = 0; i < 3; ++i) {
            ray.origin[i] = from[i];
            const float d = unitDirection[i];
            ray.inverse[i] = std::abs(d) < 1e-30f ? std::copysign(1e30f, d) : 1.0f / d;
        }
        return ray;
    }

    /// Where the ray leaves an axis-aligned box it is known to enter.
    float Exit(const float min[3], const float max[3]) const {
        float far = INFINITY;
        for (int i = 0; i < 3; ++i) {
            const float a = (min[i] - origin[i]) * inverse[i];
            const float b = (max[i] - origin[i]) * inverse[i];
            far = std::min(far, std::max(a, b));
        }
        return far;
    }
};

class BroadphaseRayTree {
public:
    /// Copies both trees of `broadphase`. Each leaf is named by the user index of
    /// the collision object that owns its proxy.
    void Build(const btDbvtBroadphase& broadphase);

    /// Visits the leaves whose boxes the ray `origin + t * unit` enters for t in
    /// [0, limit], nearest box first. `visit(leaf)` may lower `limit` (to the best
    /// hit so far); boxes starting beyond it are skipped from then on.
    template <class Visit>
    void Walk(const SlabRay& ray, float& limit, Visit&& visit) const;

    bool Empty() const { return nodes_.empty(); }

private:
    static constexpr int32_t kNoChild = INT32_MIN;
    // child >= 0 is a node index, child < 0 (and not kNoChild) a leaf: ~leafIndex.
    struct alignas(64) Node {
        float min[3][2];  // [axis][child]
        float max[3][2];
        int32_t child[2];
    };
    struct Pending {
        int32_t child;
        float entry;
    };

    // Fills in slot `c` of node `parent` for the Bullet node `source`; internal
    // nodes are queued in `pending`.
    void Link(int32_t parent, int c, const btDbvtNode* source, std::vector<std::pair<int32_t, const btDbvtNode*>>& pending);

    std::vector<Node> nodes_;
    mutable std::vector<Pending> stack_;
};

template <class Visit>
void BroadphaseRayTree::Walk(const SlabRay& ray, float& limit, Visit&& visit) const {
    if (nodes_.empty()) return;
    std::vector<Pending>& stack = stack_;
    stack.clear();
    stack.push_back({0, 0.0f});
    while (!stack.empty()) {
        const Pending current = stack.back();
        stack.pop_back();
        if (current.entry > limit) continue;
        if (current.child < 0) {
            visit(static_cast<uint32_t>(~current.child));
            continue;
        }
        const Node& node = nodes_[current.child];
        float entry[2];
        bool enters[2];
        for (int c = 0; c < 2; ++c) {
            float near = 0.0f;
            float far = limit;
            for (int i = 0; i < 3; ++i) {
                const float a = (node.min[i][c] - ray.origin[i]) * ray.inverse[i];
                const float b = (node.max[i][c] - ray.origin[i]) * ray.inverse[i];
                near = std::max(near, std::min(a, b));
                far = std::min(far, std::max(a, b));
            }
            entry[c] = near;
            enters[c] = near <= far && node.child[c] != kNoChild;
        }
        // The farther child goes on the stack first so that the nearer is opened next.
        const int first = entry[0] <= entry[1] ? 1 : 0;
        if (enters[first]) stack.push_back({node.child[first], entry[first]});
        if (enters[1 - first]) stack.push_back({node.child[1 - first], entry[1 - first]});
    }
}

}  // namespace engine::physics
