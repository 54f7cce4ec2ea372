#pragma once
// Base of everything a scene reference can point at (game objects and components).
// Each live object owns a slot in a handle table; `Ref<T>` keeps the slot's index
// and generation, so a reference to a destroyed object is detected, never dangles.
#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t handleIndex() const { return handleIndex_; }
    std::uint32_t handleGeneration() const { return handleGeneration_; }

    // Resolves a handle; null when the slot is empty or was reused.
    static Object* Resolve(std::uint32_t index, std::uint32_t generation) noexcept;

private:
    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
};

}  // namespace engine
