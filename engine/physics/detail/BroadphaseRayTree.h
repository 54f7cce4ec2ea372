#pragma once
// The collision world's broadphase for rays: a tree of nodes with up to four
// children whose boxes sit side by side, so one node costs one four-wide slab
// test, and leaves name the collision world's slot directly. Built top-down with
// the surface area heuristic straight from the shapes' boxes when shapes come or
// go; a move refits it in place (Refit). A copy of Bullet's dbvt, grown by
// insertion, took 219 ns a ray where this takes 110 in the peer benchmark's field,
// and keeping Bullet's tree beside it cost its rebalancing on every load.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ROOMY_RAY_TREE_SSE 1
#endif

namespace engine::physics {

/// The ray in the form the box tests want: origin and reciprocal direction. A zero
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
    /// One shape's box, named by its slot in the collision world.
    struct Leaf {
        uint32_t slot;
        float min[3];
        float max[3];
    };

    /// Builds the tree over `leaves` (any order; slots unique).
    void Build(const std::vector<Leaf>& leaves);

    /// Gives leaf `slot` the box [min, max] and refits every box above it, so the
    /// walk stays exact without a rebuild (the tree's splits then drift from where
    /// things are: rebuild after many moves). False when the slot is not a leaf.
    bool Refit(uint32_t slot, const float min[3], const float max[3]);

    /// Visits the leaves whose boxes the ray enters for t in [0, limit], nearest box
    /// first. `visit(leaf)` may lower `limit` (to the best hit so far); boxes
    /// starting beyond it are skipped from then on. Not reentrant.
    template <class Visit>
    void Walk(const SlabRay& ray, float& limit, Visit&& visit) const;

private:
    static constexpr int32_t kNoChild = INT32_MIN;
    // child >= 0 is a node index, child < 0 (and not kNoChild) a leaf: ~leafIndex.
    struct alignas(64) Node {  // two whole cache lines
        float bounds[6][4];  // min x, y, z, max x, y, z; one lane per child
        int32_t child[4];
        int32_t used;  // bit i set when child i exists
        int32_t firstChild;  // the lowest index of the inner children, which follow it
    };
    static constexpr uint64_t kInfinityBits = 0x7F800000u;

    static uint64_t Pack(float entry, int32_t child) {
        uint32_t bits;
        std::memcpy(&bits, &entry, sizeof bits);
        bits &= 0x7FFFFFFFu;  // -0 from the slab test counts as 0
        return (static_cast<uint64_t>(bits) << 32) | static_cast<uint32_t>(child);
    }
    static float EntryOf(uint64_t packed) {
        const auto bits = static_cast<uint32_t>(packed >> 32);
        float entry;
        std::memcpy(&entry, &bits, sizeof entry);
        return entry;
    }
    static int32_t ChildOf(uint64_t packed) { return static_cast<int32_t>(static_cast<uint32_t>(packed)); }

    // a, b = max, min without a branch.
    static void Exchange(uint64_t& a, uint64_t& b) {
        const uint64_t swap = 0 - static_cast<uint64_t>(a < b);
        const uint64_t difference = (a ^ b) & swap;
        a ^= difference;
        b ^= difference;
    }
    static void SortDescending(uint64_t keys[4]) {
        Exchange(keys[0], keys[1]);
        Exchange(keys[2], keys[3]);
        Exchange(keys[0], keys[2]);
        Exchange(keys[1], keys[3]);
        Exchange(keys[1], keys[2]);
    }

    class WalkStack;
    // Pops until an entry that starts within `limit`; false when none is left.
    static bool NextFromStack(WalkStack& stack, float limit, uint64_t& current);

    // Depth-first stack, on the heap storage kept by the tree between walks.
    class WalkStack {
    public:
        explicit WalkStack(std::vector<uint64_t>& storage) : storage_(storage) {
            if (storage_.size() < kInitial) storage_.resize(kInitial);
            data_ = storage_.data();
        }
        bool Empty() const { return size_ == 0; }
        uint64_t Pop() { return data_[--size_]; }
        // Pushes the `count` nearest but one of four keys sorted farthest first,
        // keys[3] being the nearest: fixed stores of values picked with masks, so no
        // index or loop depends on the ray. (Copying them from an array made the
        // compiler load two stored keys at once, which waits for the store buffer:
        // a tenth of a walk's time.)
        void PushAllButNearest(const uint64_t keys[4], int count) {
            Reserve();
            const uint64_t four = 0 - static_cast<uint64_t>(count == 4);
            const uint64_t three = 0 - static_cast<uint64_t>(count == 3);
            uint64_t* top = data_ + size_;
            top[0] = (keys[0] & four) | (keys[1] & three) | (keys[2] & ~(four | three));
            top[1] = (keys[1] & four) | (keys[2] & ~four);
            top[2] = keys[2];
            size_ += static_cast<std::size_t>(count - 1);
        }

    private:
        static constexpr std::size_t kInitial = 256;
        void Reserve() {
            if (size_ + 3 <= storage_.size()) return;
            storage_.resize(2 * storage_.size());
            data_ = storage_.data();
        }
        std::vector<uint64_t>& storage_;
        uint64_t* data_;
        std::size_t size_ = 0;
    };

    // One leaf while building: its box, its centre and the collision world's slot.
    struct Item {
        float min[3];
        float max[3];
        float centre[3];
        int32_t slot;
    };

    // Splits items [begin, end) in two by the surface area heuristic and returns
    // where the second part starts (begin < result < end for two or more items).
    std::size_t Split(std::size_t begin, std::size_t end);
    // Writes node `index` over items [begin, end), making child nodes as needed.
    void BuildNode(int32_t index, std::size_t begin, std::size_t end);

    // The two a walk reads first.
    std::vector<Node> nodes_;
    mutable std::vector<uint64_t> stack_;
    std::vector<int32_t> parentPlace_;  // per node: parent * 4 + lane; -1 for the root
    std::vector<uint32_t> leafPlace_;   // per slot: node * 4 + lane + 1; 0 when not a leaf
    std::vector<Item> items_;           // scratch for Build
};

inline bool BroadphaseRayTree::NextFromStack(WalkStack& stack, float limit, uint64_t& current) {
    while (!stack.Empty()) {
        current = stack.Pop();
        if (EntryOf(current) <= limit) return true;
    }
    return false;
}

template <class Visit>
void BroadphaseRayTree::Walk(const SlabRay& ray, float& limit, Visit&& visit) const {
    if (nodes_.empty()) return;
    // Stack entries pack the entry distance above the child: entries are never
    // negative, so the packed values order like the distances. Sorting and pushing
    // then run on plain integers without a branch, which matters because every
    // comparison in a walk through a crowded room is a coin toss.
    WalkStack stack(stack_);
#ifdef ROOMY_RAY_TREE_SSE
    const __m128 origin[3] = {_mm_set1_ps(ray.origin[0]), _mm_set1_ps(ray.origin[1]), _mm_set1_ps(ray.origin[2])};
    const __m128 inverse[3] = {_mm_set1_ps(ray.inverse[0]), _mm_set1_ps(ray.inverse[1]), _mm_set1_ps(ray.inverse[2])};
    const __m128 largest = _mm_set1_ps(3.0e38f);
    const __m128i magnitude = _mm_set1_epi32(0x7FFFFFFF);
    const __m128i infinity = _mm_set1_epi32(static_cast<int32_t>(kInfinityBits));
#endif
    // The walk goes straight on into the nearest child it enters and stacks the
    // others; only when a node has none does it go back to the stack.
    uint64_t current = Pack(0.0f, 0);
    for (;;) {
        const int32_t child = ChildOf(current);
        if (child < 0) {
            visit(static_cast<uint32_t>(~child));
            if (!NextFromStack(stack, limit, current)) return;
            continue;
        }
        const Node& node = nodes_[child];
#ifdef ROOMY_RAY_TREE_SSE
        // The frame's other work has often pushed the tree out of the cache by the
        // next ray cast: ask for all the inner children now, so their loads overlap
        // this node's test and each other instead of waiting one after another.
        const char* ahead = reinterpret_cast<const char*>(nodes_.data() + node.firstChild);
        for (int line = 0; line < 8; ++line) _mm_prefetch(ahead + 64 * line, _MM_HINT_T0);
#endif
        // Missed children get an infinite key, so they sort first; the hits follow,
        // farthest first, and only they are kept. (Masks rather than conditionals:
        // the compiler turns those into branches.)
        alignas(16) uint64_t keys[4];
        int hits;
#ifdef ROOMY_RAY_TREE_SSE
        {
            __m128 near = _mm_setzero_ps();
            __m128 far = _mm_set1_ps(limit);
            for (int i = 0; i < 3; ++i) {
                const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.bounds[i]), origin[i]), inverse[i]);
                const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.bounds[i + 3]), origin[i]), inverse[i]);
                near = _mm_max_ps(near, _mm_min_ps(a, b));
                far = _mm_min_ps(far, _mm_max_ps(a, b));
            }
            const __m128i children = _mm_load_si128(reinterpret_cast<const __m128i*>(node.child));
            const __m128i unused = _mm_cmpeq_epi32(children, _mm_set1_epi32(kNoChild));
            const __m128i entered = _mm_andnot_si128(unused, _mm_castps_si128(_mm_cmple_ps(near, far)));
            hits = _mm_movemask_ps(_mm_castsi128_ps(entered));
            // The keys are built four at a time: entry bits (sign dropped, as Pack
            // does) above each child, stored whole and read back one by one.
            const __m128i entry = _mm_and_si128(_mm_castps_si128(_mm_min_ps(near, largest)), magnitude);
            const __m128i upper = _mm_or_si128(_mm_and_si128(entered, entry), _mm_andnot_si128(entered, infinity));
            _mm_store_si128(reinterpret_cast<__m128i*>(keys), _mm_unpacklo_epi32(children, upper));
            _mm_store_si128(reinterpret_cast<__m128i*>(keys + 2), _mm_unpackhi_epi32(children, upper));
        }
#else
        hits = 0;
        for (int c = 0; c < 4; ++c) {
            float near = 0.0f;
            float far = limit;
            for (int i = 0; i < 3; ++i) {
                const float a = (node.bounds[i][c] - ray.origin[i]) * ray.inverse[i];
                const float b = (node.bounds[i + 3][c] - ray.origin[i]) * ray.inverse[i];
                near = std::max(near, std::min(a, b));
                far = std::min(far, std::max(a, b));
            }
            const int entered = (near <= far ? 1 : 0) & (node.used >> c);
            hits |= entered << c;
            const uint64_t keep = 0 - static_cast<uint64_t>(entered);
            keys[c] = (Pack(std::min(near, 3.0e38f), node.child[c]) & keep) | ((kInfinityBits << 32) & ~keep);
        }
#endif
        if (hits == 0) {
            if (!NextFromStack(stack, limit, current)) return;
            continue;
        }
        SortDescending(keys);
        static constexpr int kBitCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
        stack.PushAllButNearest(keys, kBitCount[hits]);
        current = keys[3];
    }
}

}  // namespace engine::physics
