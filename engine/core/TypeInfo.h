#pragma once
// Runtime type information for components and plain records: the type's name,
// its scene-visible fields and its public operations. Filled by the
// registrations in Reflection.h; read by the scene loader, scene events,
// SendMessage, delayed calls, automation scripts and the state dump.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/detail/Value.h"

namespace engine {

class Component;
class LoadContext;

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct FieldInfo {
    std::string name;
    bool readOnly = false;  // private state shown to scripts and dumps, not settable from files
    // Fills the field from a scene file value; refs are resolved later through the context.
    std::function<void(void* object, const nlohmann::json& value, LoadContext& context)> read;
    // The field's current value, for dumps and `expect field`.
    std::function<nlohmann::json(const void* object)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* object, const Value& argument)> call;
};

class TypeInfo {
public:
    std::string name;
    bool isComponent = false;
    std::uint32_t hooks = ~0u;
    std::function<std::unique_ptr<Component>()> create;        // components only
    std::function<bool(const Component&)> isInstance;          // dynamic type test
    std::function<const TypeInfo*()> base;                     // registered base, if any
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Search this type, then its bases.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(std::string_view typeName) const;
    // All fields including those of bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    const TypeInfo* Find(std::string_view name) const;
    void Add(TypeInfo* type);
    std::vector<const TypeInfo*> All() const;

private:
    std::vector<TypeInfo*> types_;  // in registration order
    // The first type of each name; the keys live in the TypeInfo.
    std::unordered_map<std::string_view, TypeInfo*> byName_;
    std::unordered_set<const TypeInfo*> added_;  // each type registered once, without a scan of types_
};

std::string DemangledName(const std::type_info& type);

namespace detail {
template <class T>
struct TypeSlot {
    static inline TypeInfo* info = nullptr;
};
}  // namespace detail

// The type information of T: registered, or a nameless stand-in (the demangled
// C++ name, no fields or operations) for classes that registered nothing.
template <class T>
TypeInfo& TypeOf() {
    TypeInfo*& slot = detail::TypeSlot<T>::info;
    if (!slot) {
        slot = new TypeInfo();  // lives for the process, like every registration
        slot->name = DemangledName(typeid(T));
        slot->isComponent = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Component, T>) {
            slot->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        }
    }
    return *slot;
}

}  // namespace engine
