#include "engine/physics/BroadphaseRayTree.h"

#include <btBulletCollisionCommon.h>

namespace engine::physics {
namespace {

float HalfArea(const btDbvtNode* node) {
    const btVector3 e = node->volume.Lengths();
    return e.x() * e.y() + e.y() * e.z() + e.z() * e.x();
}

// Opens up `count` nodes into up to four: while there is room, the split node
// with the largest surface (the one a ray is most likely to enter) is replaced
// by its two children.
int OpenUp(const btDbvtNode* nodes[4], int count) {
    while (count < 4) {
        int widest = -1;
        for (int i = 0; i < count; ++i)
            if (nodes[i]->isinternal() && (widest < 0 || HalfArea(nodes[i]) > HalfArea(nodes[widest]))) widest = i;
        if (widest < 0) break;
        const btDbvtNode* split = nodes[widest];
        nodes[widest] = split->childs[0];
        nodes[count++] = split->childs[1];
    }
    return count;
}

}  // namespace

void BroadphaseRayTree::Fill(int32_t index, const btDbvtNode* const sources[4], int count) {
    Node node{};
    for (int c = 0; c < count; ++c) {
        const btDbvtNode* source = sources[c];
        for (int i = 0; i < 3; ++i) {
            node.bounds[i][c] = source->volume.Mins()[i];
            node.bounds[i + 3][c] = source->volume.Maxs()[i];
        }
        node.used |= 1 << c;
        if (source->isleaf()) {
            leaves_.push_back({index, c, source->data});
        } else {
            node.child[c] = static_cast<int32_t>(nodes_.size());
            nodes_.emplace_back();
            pending_.emplace_back(node.child[c], source);
        }
    }
    for (int c = count; c < 4; ++c) node.child[c] = kNoChild;
    nodes_[index] = node;
}

void BroadphaseRayTree::Build(const btDbvtBroadphase& broadphase) {
    nodes_.clear();
    leaves_.clear();
    pending_.clear();
    // The root joins the two trees (moving and resting proxies).
    const btDbvtNode* sources[4];
    int count = 0;
    for (const btDbvt& tree : broadphase.m_sets)
        if (tree.m_root) sources[count++] = tree.m_root;
    count = OpenUp(sources, count);
    if (count == 0) return;
    nodes_.emplace_back();
    Fill(0, sources, count);
    while (!pending_.empty()) {
        const auto [index, source] = pending_.back();
        pending_.pop_back();
        const btDbvtNode* children[4] = {source->childs[0], source->childs[1]};
        Fill(index, children, OpenUp(children, 2));
    }
    // Naming the leaves takes two hops through memory Bullet scattered (proxy, then
    // collision object); done in a loop of its own the hops of many leaves overlap
    // instead of each waiting for the last.
    for (const PendingLeaf& leaf : leaves_) {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf.proxy);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        nodes_[leaf.node].child[leaf.lane] = ~static_cast<int32_t>(object->getUserIndex());
    }
}

}  // namespace engine::physics
