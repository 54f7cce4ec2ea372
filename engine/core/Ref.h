#pragma once
// Ref<T>: a scene reference to a game object or component. Empty until set;
// using an empty or destroyed reference throws engine::MissingReference, which
// ends the current callback through the engine's guard.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/detail/Object.h"

namespace engine {

std::string DemangledName(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit, like assigning a pointer
        if (object) {
            index_ = object->handleIndex();
            generation_ = object->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.TryGet())) {}

    // The object, or null when the reference is empty or its object destroyed.
    T* TryGet() const noexcept { return static_cast<T*>(Object::Resolve(index_, generation_)); }

    // The object; throws MissingReference when there is none.
    T* get() const {
        T* object = TryGet();
        if (!object) {
            throw MissingReference(std::string("missing reference to a ") + DemangledName(typeid(T)) +
                                   (index_ == 0 ? " (never set)" : " (destroyed)"));
        }
        return object;
    }

    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Like a null check in script languages: false for empty and for destroyed.
    explicit operator bool() const noexcept { return TryGet() != nullptr; }
    bool isSet() const noexcept { return index_ != 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.TryGet() == b.TryGet(); }
    friend bool operator==(const Ref& a, const T* b) { return a.TryGet() == b; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
