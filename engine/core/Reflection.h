/*
 * Describes C++ classes at start-up so that scene data can be read into them and written back by
 * field name. ROOMY_REFLECT runs TypeBuilder::Register during static initialisation; the block
 * after it fills a TypeInfo with functions that hide the member's type behind a void pointer.
 * Those functions call FieldCodec, chosen by the member's type, which recurses through records and
 * vectors. References take a second step: their codec queues an assignment in LoadContext, which
 * ResolveRefs carries out once the ids are known.
 */
#pragma once
// Registration of component classes and plain records, and the codecs that turn
// scene-file values into fields and back.
//
//     ROOMY_REFLECT(Splash, "Splash", t) {
//         t.Field("Alert", &Splash::Alert);
//         t.State("load", &Splash::load);      // read-only for scripts and dumps
//         t.Method("Quit", &Splash::Quit);
//     }
//
// A record (a plain struct used inside components) registers the same way;
// a component deriving from a registered one adds `t.Base<Parent>()`.
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/detail/Value.h"
#include "engine/core/detail/LoadContext.h"

namespace engine {

using json = nlohmann::json;

// ---------------------------------------------------------------------------
// Codecs. The primary template handles registered records; specialisations
// below handle scalars, vectors, GLM types, references and arrays.
template <class M, class Enable = void>
struct FieldCodec {
    static void Read(M& out, const json& value, LoadContext& context) {
        const TypeInfo& type = TypeOf<M>();
        if (!value.is_object()) context.Fail("expected an object of type " + type.name);
        // Driven by the keys in the file, so a field that is not mentioned keeps the value it had
        // in `out`. A misspelt key fails the load and is not skipped.
        for (auto it = value.begin(); it != value.end(); ++it) {
            const FieldInfo* field = type.FindField(it.key());
            if (!field) context.Fail("unknown field \"" + it.key() + "\" of " + type.name);
            // Opened after the lookup, so an unknown key is reported against the enclosing record
            // while a bad value is reported against the field itself.
            FieldScope scope(context, it.key());
            field->read(&out, it.value(), context);
        }
    }
    static json Write(const M& in) {
        json out = json::object();
        // Includes inherited and read-only fields.
        for (const FieldInfo* field : TypeOf<M>().AllFields()) out[field->name] = field->write(&in);
        return out;
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const json& value, LoadContext& context);
    static json Write(const bool& in) { return in; }
};
template <>
struct FieldCodec<int> {
    static void Read(int& out, const json& value, LoadContext& context);
    static json Write(const int& in) { return in; }
};
template <>
struct FieldCodec<float> {
    static void Read(float& out, const json& value, LoadContext& context);
    static json Write(const float& in) { return in; }
};
template <>
struct FieldCodec<double> {
    static void Read(double& out, const json& value, LoadContext& context);
    static json Write(const double& in) { return in; }
};
template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const json& value, LoadContext& context);
    static json Write(const std::string& in) { return in; }
};
// Enums travel as their integer value. Inserting an enumerator ahead of others with implicit
// values changes what the numbers in existing scene files mean.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const json& value, LoadContext& context) {
        int n = 0;
        FieldCodec<int>::Read(n, value, context);
        out = static_cast<E>(n);
    }
    static json Write(const E& in) { return static_cast<int>(in); }
};

void ReadFloats(float* out, int count, const json& value, LoadContext& context);

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    // Treats the vector's components as N consecutive floats starting at out[0].
    static void Read(V& out, const json& value, LoadContext& context) { ReadFloats(&out[0], N, value, context); }
    static json Write(const V& in) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(in[i]);
        return a;
    }
};

// Rotations are written as Euler degrees [x, y, z] or as a quaternion [x, y, z, w].
template <>
struct FieldCodec<glm::quat> {
    static void Read(glm::quat& out, const json& value, LoadContext& context);
    static json Write(const glm::quat& in);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& out, const json& value, LoadContext& context) {
        if (!value.is_array()) context.Fail("expected an array");
        // Clearing first makes resize build fresh elements, so record fields absent from the file
        // get their defaults and not leftovers from earlier contents.
        out.clear();
        out.resize(value.size());  // sized before reading: deferred refs keep element addresses
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Gives the index as "[2]", the form that fieldPath joins without a dot.
            FieldScope scope(context, "[" + std::to_string(i) + "]");
            FieldCodec<E>::Read(out[i], value[i], context);
        }
    }
    static json Write(const std::vector<E>& in) {
        json a = json::array();
        for (const E& e : in) a.push_back(FieldCodec<E>::Write(e));
        return a;
    }
};

// vector<bool> has no element references.
template <>
struct FieldCodec<std::vector<bool>> {
    static void Read(std::vector<bool>& out, const json& value, LoadContext& context);
    static json Write(const std::vector<bool>& in);
};

// Gives the object's Path(), or an empty string for null.
std::string ObjectRefString(const GameObject* object);

// A reference is written as the target object's id; a reference to a component
// type takes that object's first component of the type.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& out, const json& value, LoadContext& context) {
        // The reference stays empty until ResolveRefs runs, so code that runs during the load must
        // not expect a target yet.
        out = nullptr;
        if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return;
        if (!value.is_string()) context.Fail("expected an object id (a string) or null");
        // The callback captures `out` and `context` by reference. Both must stay at the same
        // address until ResolveRefs has run, so the object being filled must not be moved or
        // destroyed in between. `target` is not null here, because ResolveRefs fails on an unknown
        // id before it calls the callback.
        context.DeferRef(value.get<std::string>(), [&](GameObject* target) {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = target;
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = &target->transform();
            } else {
                T* component = target->GetComponent<T>();
                if (!component) {
                    // ResolveRefs has put back the object and field path by now, so this names the
                    // field that holds the reference and not the place where loading ended.
                    context.Fail("object \"" + target->Path() + "\" has no " + TypeOf<T>().name + " component");
                }
                out = component;
            }
        });
    }
    static json Write(const Ref<T>& in) {
        T* target = in.TryGet();
        // An empty reference and one whose object was destroyed are both written as null.
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return ObjectRefString(target);
        } else {
            // A component has no path of its own here, so its owning object's path stands for it.
            return ObjectRefString(&target->gameObject());
        }
    }
};

// ---------------------------------------------------------------------------
// Method arguments.
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    // Bool is tested before the integers because is_integral is also true for bool. The order must
    // match ArgFromValue, so that the announced kind is the one read: `const std::string&` loses
    // its qualifiers and ends up as String in both.
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_pointer_v<D>) return ArgKind::Object;
    else return ArgKind::String;
}

template <class A>
std::remove_cvref_t<A> ArgFromValue(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return v.AsBool();
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(v.AsInt());
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(v.AsFloat());
    else if constexpr (std::is_pointer_v<D>) {
        // An operation taking a component accepts the object that carries it.
        using T = std::remove_cv_t<std::remove_pointer_t<D>>;
        static_assert(std::is_base_of_v<Object, T>, "pointer arguments are scene objects");
        Object* object = v.AsObject();
        if constexpr (std::is_same_v<T, GameObject>) {
            return dynamic_cast<GameObject*>(object);
        } else {
            // Tries the object as the wanted component itself, then as a GameObject carrying one.
            // If neither fits, or the value holds no object, the result is null, so a method with
            // a pointer parameter must be ready for null.
            if (auto* direct = dynamic_cast<T*>(object)) return direct;
            auto* holder = dynamic_cast<GameObject*>(object);
            return holder ? holder->GetComponent<T>() : nullptr;
        }
    } else return D(v.AsString());
}

// ---------------------------------------------------------------------------
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        // C is deduced apart from T because a pointer to an inherited member has the type of the
        // class that declares it; the check still refuses members of unrelated classes.
        static_assert(std::is_base_of_v<C, T>, "member of another class");
        Add(name, member, false);
        return *this;
    }
    // A field whose scene value must also pass `problem`: a non-empty answer fails the load
    // with it (naming the file, object and field) before anything meets the value.
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member, std::string (*problem)(const M&)) {
        static_assert(std::is_base_of_v<C, T>, "member of another class");
        Add(name, member, false);
        // Add has just appended the field with its writer; only the reader is replaced, so this
        // must follow Add directly.
        info_.fields.back().read = [member, problem](void* object, const json& value, LoadContext& context) {
            // Reads into a fresh value, so a refused one leaves the object's field untouched.
            // Unlike with a plain field, record keys missing from the file take the defaults of M,
            // not the values the object already had.
            M read{};
            FieldCodec<M>::Read(read, value, context);
            if (const std::string why = problem(read); !why.empty()) context.Fail(why);
            static_cast<T*>(object)->*member = std::move(read);
        };
        return *this;
    }
    // Private state shown read-only to automation scripts and dumps.
    template <class M, class C>
    TypeBuilder& State(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "member of another class");
        // The flag is only stored with the field. The record codec does not look at it, so a
        // record's state can still be set from its scene value.
        Add(name, member, true);
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        // Inherited readers and writers cast the same void pointer straight to B, with no offset
        // applied. For records B must therefore lie at the start of T, as a first, non-virtual
        // base does.
        static_assert(std::is_base_of_v<B, T>, "not a base");
        // Kept as a function and called only when the chain is walked, so the base may register
        // after the derived type.
        info_.base = [] { return &TypeOf<B>(); };
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Method(const char* name, R (C::*fn)()) {
        info_.methods.push_back(
            MethodInfo{name, ArgKind::None, [fn](void* object, const Value&) { (static_cast<T*>(object)->*fn)(); }});
        return *this;
    }
    template <class R, class C, class A>
    TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
        // The kind is fixed at registration, while the conversion happens at the call, with the
        // same type A for both.
        info_.methods.push_back(MethodInfo{name, ArgKindOf<A>(), [fn](void* object, const Value& argument) {
                                               (static_cast<T*>(object)->*fn)(ArgFromValue<A>(argument));
                                           }});
        return *this;
    }

    // Returns a value only so that the macro can run it as the initialiser of a static variable.
    static bool Register(const char* name, void (*body)(TypeBuilder&)) {
        TypeInfo& info = TypeOf<T>();
        // Set before the body and before Add, which uses the name as its key.
        info.name = name;
        if constexpr (std::is_base_of_v<Component, T>) {
            info.isComponent = true;
            info.hooks = HookMaskOf<T>();
            // Abstract types and those without a default constructor get no factory here, yet
            // their fields and methods are still registered for derived types to inherit.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                info.create = [] { return std::unique_ptr<Component>(new T()); };
            }
        }
        TypeBuilder builder(info);
        body(builder);
        // Added last, so the registry receives a type whose fields and methods are already filled
        // in.
        TypeRegistry::Instance().Add(&info);
        return true;
    }

private:
    // Wraps the member in two functions that know its real type, while callers handle only void
    // pointers. Such a pointer must come from an object whose T part starts at that address,
    // because the cast back cannot check it.
    template <class M, class C>
    void Add(const char* name, M C::*member, bool readOnly) {
        info_.fields.push_back(FieldInfo{name, readOnly,
                                         [member](void* object, const json& value, LoadContext& context) {
                                             FieldCodec<M>::Read(static_cast<T*>(object)->*member, value, context);
                                         },
                                         [member](const void* object) {
                                             return FieldCodec<M>::Write(static_cast<const T*>(object)->*member);
                                         }});
    }

    TypeInfo& info_;
};

}  // namespace engine

// Ends in an open function header, so the block written after the macro becomes the function's
// body. The declaration comes first because the static variable's initialiser already names that
// function. Both names are static to their source file, so another file may use the same N.
#define ROOMY_REFLECT_IMPL(Type, Name, b, N)                               \
    static void RoomyReflectBody##N(::engine::TypeBuilder<Type>& b);       \
    [[maybe_unused]] static const bool roomyReflected##N =                 \
        ::engine::TypeBuilder<Type>::Register(Name, &RoomyReflectBody##N); \
    static void RoomyReflectBody##N([[maybe_unused]] ::engine::TypeBuilder<Type>& b)
// The extra step expands __COUNTER__ before ## pastes it. A count of 3 gives RoomyReflectBody3;
// pasted directly, the name would end in the word __COUNTER__, and two registrations in one file
// would clash.
#define ROOMY_REFLECT_AT(Type, Name, b, N) ROOMY_REFLECT_IMPL(Type, Name, b, N)
// Registers `Type` under `Name`; the block that follows fills in fields and operations through `b`.
#define ROOMY_REFLECT(Type, Name, b) ROOMY_REFLECT_AT(Type, Name, b, __COUNTER__)
