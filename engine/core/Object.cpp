/*
 * Keeps a table entry for an Object from construction to destruction, so that an index and
 * generation pair leads back to the live pointer, or to null once that object is gone.
 */
#include "engine/core/detail/Object.h"

#include "engine/core/detail/SlotMap.h"

namespace engine {
namespace {

// Main thread only.
SlotMap<Object*>& Table() {
    static SlotMap<Object*> table;
    return table;
}

}  // namespace

Object::Object() {
    const SlotHandle<> handle = Table().Insert(this);
    handleIndex_ = handle.index;
    handleGeneration_ = handle.generation;
}

Object::~Object() {
    Table().Erase({handleIndex_, handleGeneration_});  // every outstanding handle is now stale
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) noexcept {
    Object* const* object = Table().Get({index, generation});
    return object ? *object : nullptr;
}

}  // namespace engine
