#include "engine/physics/BroadphaseRayTree.h"

#include <btBulletCollisionCommon.h>

namespace engine::physics {

void BroadphaseRayTree::Link(int32_t parent, int c, const btDbvtNode* source,
                             std::vector<std::pair<int32_t, const btDbvtNode*>>& pending) {
    if (!source) {
        nodes_[parent].child[c] = kNoChild;
        for (int i = 0; i < 3; ++i) nodes_[parent].min[i][c] = nodes_[parent].max[i][c] = 0.0f;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        nodes_[parent].min[i][c] = source->volume.Mins()[i];
        nodes_[parent].max[i][c] = source->volume.Maxs()[i];
    }
    if (source->isleaf()) {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(source->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        nodes_[parent].child[c] = ~static_cast<int32_t>(object->getUserIndex());
        return;
    }
    const auto index = static_cast<int32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_[parent].child[c] = index;
    pending.emplace_back(index, source);
}

void BroadphaseRayTree::Build(const btDbvtBroadphase& broadphase) {
    nodes_.clear();
    const btDbvtNode* roots[2] = {broadphase.m_sets[0].m_root, broadphase.m_sets[1].m_root};
    if (!roots[0] && !roots[1]) return;
    nodes_.reserve(static_cast<std::size_t>(broadphase.m_sets[0].m_leaves + broadphase.m_sets[1].m_leaves) + 1);
    // Node 0 joins the two trees (moving and resting proxies) under one root.
    std::vector<std::pair<int32_t, const btDbvtNode*>> pending;
    nodes_.emplace_back();
    Link(0, 0, roots[0], pending);
    Link(0, 1, roots[1], pending);
    // Depth first, nearer-numbered child first, so a walk down one side reads
    // neighbouring memory.
    while (!pending.empty()) {
        const auto [index, source] = pending.back();
        pending.pop_back();
        Link(index, 1, source->childs[1], pending);
        Link(index, 0, source->childs[0], pending);
    }
}

}  // namespace engine::physics
