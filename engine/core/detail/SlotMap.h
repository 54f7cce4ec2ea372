#pragma once
// SlotMap<T>: values in reusable slots, reached by {index, generation} handles.
// Erasing bumps the slot's generation, so every handle to what was there goes
// stale instead of reaching whatever reuses the slot. Index 0 is never used, so
// a zero-initialised handle is null. Generations start at 1 and skip 0 when they
// wrap; a handle kept through 2^32 - 1 reuses of its slot would resolve again.
//
// Users that keep data of their own per slot (parallel arrays) size them to
// slotCount() and index them with handle.index.
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Generation = std::uint32_t>
struct SlotHandle {
    std::uint32_t index = 0;
    Generation generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(SlotHandle, SlotHandle) = default;
};

template <class T, class Generation = std::uint32_t>
class SlotMap {
public:
    using Handle = SlotHandle<Generation>;

    SlotMap() : entries_(1) {}

    Handle Insert(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[index];
        e.value = std::move(value);
        e.live = true;
        ++size_;
        return Handle{index, e.generation};
    }

    // Null for a null, stale or out-of-range handle.
    T* Get(Handle h) {
        if (h.index >= entries_.size()) return nullptr;
        Entry& e = entries_[h.index];
        return e.live && e.generation == h.generation ? &e.value : nullptr;
    }
    const T* Get(Handle h) const { return const_cast<SlotMap*>(this)->Get(h); }
    bool Contains(Handle h) const { return Get(h) != nullptr; }

    // Resets the value (releasing what it owns), makes every handle to the slot
    // stale and frees the slot for reuse. False when the handle is not live.
    bool Erase(Handle h) {
        if (!Get(h)) return false;
        Entry& e = entries_[h.index];
        e.value = T{};
        e.live = false;
        ++e.generation;
        if (e.generation == 0) e.generation = 1;
        free_.push_back(h.index);
        --size_;
        return true;
    }

    // Unchecked access by index, for callers that hold only a live slot's index
    // (a broadphase leaf, a parallel array).
    T& At(std::uint32_t index) {
        assert(index < entries_.size() && entries_[index].live);
        return entries_[index].value;
    }
    const T& At(std::uint32_t index) const { return const_cast<SlotMap*>(this)->At(index); }
    Handle HandleAt(std::uint32_t index) const { return Handle{index, entries_[index].generation}; }

    // Live values.
    std::size_t size() const { return size_; }
    // Slots ever made, the unused slot 0 included: one past the highest index.
    std::size_t slotCount() const { return entries_.size(); }

    // Calls visit(index, value) for every live value in index order.
    template <class F>
    void ForEach(F&& visit) {
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            if (entries_[i].live) visit(static_cast<std::uint32_t>(i), entries_[i].value);
        }
    }
    template <class F>
    void ForEach(F&& visit) const {
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            if (entries_[i].live) visit(static_cast<std::uint32_t>(i), entries_[i].value);
        }
    }

private:
    // The check's fields first: a lookup and the value's first bytes share a cache line.
    struct Entry {
        Generation generation = 1;
        bool live = false;
        T value{};
    };

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::size_t size_ = 0;
};

}  // namespace engine
