#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Slot 0 is never used, so index 0 means "no object". Main thread only.
struct HandleTable {
    std::vector<Slot> slots{1};
    std::vector<std::uint32_t> freeList;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (!t.freeList.empty()) {
        handleIndex_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        handleIndex_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[handleIndex_];
    slot.object = this;
    handleGeneration_ = ++slot.generation;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& slot = t.slots[handleIndex_];
    slot.object = nullptr;
    ++slot.generation;  // every outstanding handle is now stale
    t.freeList.push_back(handleIndex_);
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) noexcept {
    if (index == 0) return nullptr;
    HandleTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace engine
