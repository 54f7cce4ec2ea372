/*
 * Builds a four-way box tree over the leaves' boxes for ray walks, and moves single leaves in it
 * without a rebuild. Build copies the leaves into items_ and starts BuildNode at the root, which
 * cuts its range with Split and recurses; Split reorders items_ in place, so a part is a
 * contiguous range. Along the way leafPlace_ records where each slot's box sits, and parentPlace_
 * where each node's own box sits in its parent. Refit climbs by those two tables, so it works only
 * for slots that were in the last Build.
 */
#include "engine/physics/detail/BroadphaseRayTree.h"

#include <array>

namespace engine::physics {
namespace {

constexpr int kBins = 12;

struct Bounds {
    float min[3] = {INFINITY, INFINITY, INFINITY};
    float max[3] = {-INFINITY, -INFINITY, -INFINITY};

    void Grow(const float lo[3], const float hi[3]) {
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], lo[i]);
            max[i] = std::max(max[i], hi[i]);
        }
    }
    // Half the surface area: what the heuristic weighs a part by (zero when empty).
    float HalfArea() const {
        // Without this test the infinite starting extents would give an infinite area, and that
        // times a count of zero is NaN. A 2 x 3 x 4 box gives 6 + 12 + 8 = 26.
        if (min[0] > max[0]) return 0.0f;
        const float x = max[0] - min[0], y = max[1] - min[1], z = max[2] - min[2];
        return x * y + y * z + z * x;
    }
};

}  // namespace

// Reorders items_[begin, end) and returns the index where the second part starts. With two or more
// items neither part is empty, which is what lets BuildNode's recursion end; a single item returns
// begin, leaving the first part empty.
std::size_t BroadphaseRayTree::Split(std::size_t begin, std::size_t end) {
    const std::size_t middle = begin + (end - begin) / 2;
    if (end - begin < 2) return middle;
    // Bin the centres along the axis where they spread most.
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (std::size_t i = begin; i < end; ++i)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], items_[i].centre[a]);
            hi[a] = std::max(hi[a], items_[i].centre[a]);
        }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
    const float extent = hi[axis] - lo[axis];
    const auto byCentre = [axis](const Item& a, const Item& b) { return a.centre[axis] < b.centre[axis]; };
    if (!(extent > 0.0f)) {  // every centre in one place: any even split will do
        std::nth_element(items_.begin() + static_cast<std::ptrdiff_t>(begin),
                         items_.begin() + static_cast<std::ptrdiff_t>(middle),
                         items_.begin() + static_cast<std::ptrdiff_t>(end), byCentre);
        return middle;
    }
    const float toBin = kBins / extent;
    const auto binOf = [&](const Item& item) {
        // The outermost centre can land on kBins itself, hence the clamp: with centres from 0 to
        // 6, toBin is 2, so 2.9 falls in bin 5 while 6 gives 12 and is held to 11.
        return std::min(kBins - 1, static_cast<int>((item.centre[axis] - lo[axis]) * toBin));
    };
    std::array<Bounds, kBins> bins;
    std::array<std::size_t, kBins> counts{};
    for (std::size_t i = begin; i < end; ++i) {
        const int b = binOf(items_[i]);
        bins[b].Grow(items_[i].min, items_[i].max);
        ++counts[b];
    }
    // Cost of splitting after bin b: area x count of each side, swept from both ends.
    std::array<float, kBins> leftCost{};
    Bounds left;
    std::size_t leftCount = 0;
    for (int b = 0; b < kBins - 1; ++b) {
        left.Grow(bins[b].min, bins[b].max);
        leftCount += counts[b];
        leftCost[b] = left.HalfArea() * static_cast<float>(leftCount);
    }
    Bounds right;
    std::size_t rightCount = 0;
    int best = -1;
    float bestCost = INFINITY;
    for (int b = kBins - 1; b > 0; --b) {
        right.Grow(bins[b].min, bins[b].max);
        rightCount += counts[b];
        // Bin b opens the right side, so its partner is everything up to b - 1. A left area of 26
        // with 3 items and a right area of 10 with 5 cost 78 + 50 = 128.
        const float cost = leftCost[b - 1] + right.HalfArea() * static_cast<float>(rightCount);
        if (rightCount > 0 && rightCount < end - begin && cost < bestCost) {
            bestCost = cost;
            best = b;
        }
    }
    // An infinite or NaN cost never beats bestCost, so such a range takes this even split as well.
    if (best < 0) {  // all in one bin
        std::nth_element(items_.begin() + static_cast<std::ptrdiff_t>(begin),
                         items_.begin() + static_cast<std::ptrdiff_t>(middle),
                         items_.begin() + static_cast<std::ptrdiff_t>(end), byCentre);
        return middle;
    }
    // Uses the same binOf as the counting above, so both sides hold exactly the items that were
    // weighed.
    const auto second = std::partition(items_.begin() + static_cast<std::ptrdiff_t>(begin),
                                       items_.begin() + static_cast<std::ptrdiff_t>(end),
                                       [&](const Item& item) { return binOf(item) < best; });
    return static_cast<std::size_t>(second - items_.begin());
}

void BroadphaseRayTree::BuildNode(int32_t index, std::size_t begin, std::size_t end) {
    // Up to four parts: the items themselves when they fit, else two levels of
    // binary splits (a part of one item stays a leaf).
    std::size_t edges[5] = {begin, begin, begin, begin, end};
    int parts;
    if (end - begin <= 4) {
        parts = static_cast<int>(end - begin);
        for (int p = 0; p <= parts; ++p) edges[p] = begin + static_cast<std::size_t>(p);
    } else {
        const std::size_t half = Split(begin, end);
        edges[0] = begin;
        edges[1] = Split(begin, half);
        edges[2] = half;
        edges[3] = Split(half, end);
        edges[4] = end;
        parts = 4;
        // A half of one item gives one part, not an empty one.
        int kept = 0;
        std::size_t compact[5];
        // Drops repeated edges: five items from 0 with half at 1 may give 0, 0, 1, 3, 5, which
        // becomes 0, 1, 3, 5, or three parts.
        compact[0] = begin;
        for (int p = 1; p <= 4; ++p)
            if (edges[p] > compact[kept]) compact[++kept] = edges[p];
        parts = kept;
        for (int p = 0; p <= parts; ++p) edges[p] = compact[p];
    }
    // Filled in as a local and stored further down, because appending children can reallocate
    // nodes_ and would leave a reference dangling.
    Node node{};
    for (int c = 0; c < 4; ++c) node.child[c] = kNoChild;
    for (int c = 0; c < parts; ++c) {
        Bounds box;
        for (std::size_t i = edges[c]; i < edges[c + 1]; ++i) box.Grow(items_[i].min, items_[i].max);
        for (int a = 0; a < 3; ++a) {
            node.bounds[a][c] = box.min[a];
            node.bounds[a + 3][c] = box.max[a];
        }
        node.used |= 1 << c;
        if (edges[c + 1] - edges[c] == 1) {
            const int32_t slot = items_[edges[c]].slot;
            // The complement keeps leaves negative even for slot 0, which becomes -1 and cannot be
            // mistaken for node 0; slot 5 becomes -6.
            node.child[c] = ~slot;
            if (leafPlace_.size() <= static_cast<std::size_t>(slot))
                leafPlace_.resize(static_cast<std::size_t>(slot) + 1);
            // Stored plus one so that zero can mean "not in the tree": node 3, lane 2 is 3 * 4 + 2
            // + 1 = 15.
            leafPlace_[static_cast<std::size_t>(slot)] = static_cast<uint32_t>(index) * 4 + static_cast<uint32_t>(c) +
                                                         1;
        }
    }
    // The inner children sit side by side, so the walk can ask for all of them at once.
    node.firstChild = static_cast<int32_t>(nodes_.size());
    for (int c = 0; c < parts; ++c) {
        if (edges[c + 1] - edges[c] == 1) continue;
        node.child[c] = static_cast<int32_t>(nodes_.size());
        nodes_.emplace_back();
        // Grows in step with nodes_, so one index serves both. There is no plus one here, as the
        // root is marked by -1.
        parentPlace_.push_back(index * 4 + c);
    }
    nodes_[static_cast<std::size_t>(index)] = node;
    // Recursion waits until all siblings have their indices; descending sooner would put
    // grandchildren between them.
    for (int c = 0; c < parts; ++c)
        if (node.child[c] >= 0) BuildNode(node.child[c], edges[c], edges[c + 1]);
}

void BroadphaseRayTree::Build(const std::vector<Leaf>& leaves) {
    nodes_.clear();
    parentPlace_.clear();
    // Slots left out of this build must read as absent, or Refit would follow a place from the
    // previous tree.
    std::fill(leafPlace_.begin(), leafPlace_.end(), 0u);
    items_.clear();
    if (leaves.empty()) return;
    items_.reserve(leaves.size());
    for (const Leaf& leaf : leaves) {
        Item item;
        for (int a = 0; a < 3; ++a) {
            item.min[a] = leaf.min[a];
            item.max[a] = leaf.max[a];
            item.centre[a] = 0.5f * (item.min[a] + item.max[a]);
        }
        item.slot = static_cast<int32_t>(leaf.slot);
        items_.push_back(item);
    }
    nodes_.reserve(leaves.size() / 2 + 1);
    nodes_.emplace_back();
    parentPlace_.push_back(-1);
    BuildNode(0, 0, items_.size());
    // The walk's look-ahead reads up to four nodes from a node's first child on:
    // keep them inside the allocation.
    nodes_.reserve(nodes_.size() + 4);
}

// Writes the leaf's new box, then recomputes each ancestor's from its lanes, so boxes shrink as
// well as grow. The topology stays, so the work is one step per level, but far moves leave large,
// overlapping boxes. Returns false, with nothing changed, when the slot has no leaf; the caller
// then needs a rebuild.
bool BroadphaseRayTree::Refit(uint32_t slot, const float min[3], const float max[3]) {
    if (slot >= leafPlace_.size() || leafPlace_[slot] == 0) return false;
    uint32_t place = leafPlace_[slot] - 1;
    Bounds box;
    box.Grow(min, max);
    for (;;) {
        // Undoes the packing: a stored 15 is place 14, so node 14 >> 2 = 3 and lane 14 & 3 = 2.
        Node& node = nodes_[place >> 2];
        const int lane = static_cast<int>(place & 3);
        for (int a = 0; a < 3; ++a) {
            node.bounds[a][lane] = box.min[a];
            node.bounds[a + 3][lane] = box.max[a];
        }
        const int32_t up = parentPlace_[place >> 2];
        if (up < 0) return true;
        box = Bounds{};
        for (int c = 0; c < 4; ++c) {
            // Unused lanes hold no child, and taking in their bounds could stretch the parent's
            // box.
            if (!(node.used & (1 << c))) continue;
            const float lo[3] = {node.bounds[0][c], node.bounds[1][c], node.bounds[2][c]};
            const float hi[3] = {node.bounds[3][c], node.bounds[4][c], node.bounds[5][c]};
            box.Grow(lo, hi);
        }
        place = static_cast<uint32_t>(up);
    }
}

}  // namespace engine::physics
