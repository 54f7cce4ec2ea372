#include "engine/core/detail/ComponentPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine::component_pool {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 16;  // every block is aligned this far, as operator new promises
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
    std::array<std::byte*, kClasses> cursor{};  // the unused rest of each class's newest slab
    std::array<std::byte*, kClasses> end{};
    std::vector<std::unique_ptr<std::byte[]>> slabs;  // kept for the life of the process
    std::size_t live = 0;
};

Pools& pools() {
    // Never destroyed: components of static objects may be freed after it would have been.
    static Pools* instance = new Pools;
    return *instance;
}

bool Pooled(std::size_t size) { return kPooled && size > 0 && size <= kLargest; }

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

}  // namespace

void* Allocate(std::size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    const std::size_t blockBytes = (c + 1) * kStep;
    Pools& p = pools();
    const std::lock_guard<std::mutex> lock(p.mutex);
    ++p.live;
    if (FreeBlock* block = p.free[c]) {
        p.free[c] = block->next;
        return block;
    }
    if (p.cursor[c] == nullptr || p.cursor[c] + blockBytes > p.end[c]) {
        // new[] of bytes is aligned for any fundamental type, so every step of 16 stays aligned.
        p.slabs.push_back(std::make_unique<std::byte[]>(kSlabBytes));
        p.cursor[c] = p.slabs.back().get();
        p.end[c] = p.cursor[c] + kSlabBytes;
    }
    void* block = p.cursor[c];
    p.cursor[c] += blockBytes;
    return block;
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!Pooled(size)) {
        ::operator delete(block);
        return;
    }
    Pools& p = pools();
    const std::lock_guard<std::mutex> lock(p.mutex);
    --p.live;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = p.free[ClassOf(size)];
    p.free[ClassOf(size)] = freed;
}

bool Pooling() { return kPooled; }

std::size_t LiveBlocks() {
    Pools& p = pools();
    const std::lock_guard<std::mutex> lock(p.mutex);
    return p.live;
}

}  // namespace engine::component_pool
