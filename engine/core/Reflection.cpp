/*
 * Looks up reflected types and their members, and converts JSON values to plain fields with strict
 * checks. Lookups walk from a type through its base links; the registry finds types by name. The
 * codecs report a bad value through LoadContext::Fail, which throws, so the code after a failed
 * check relies on not being reached.
 */
#include "engine/core/Reflection.h"

#include "engine/core/detail/JsonText.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the name with malloc, so it is copied into `out` and then freed; on
    // failure the raw name is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : type.name();
    std::free(name);
    // Engine types read better without their namespace in messages.
    if (out.rfind("engine::", 0) == 0) out.erase(0, 8);
    return out;
}

// --- TypeInfo ---------------------------------------------------------------

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == method) return &m;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr) {
        if (t->name == typeName) return true;
    }
    return false;
}

// Collects the chain from derived to base, then walks it backwards, so inherited fields come
// first. The pointers lead into the types' own `fields` vectors and become invalid if a field is
// added later.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
    }
    return out;
}

// Created on first call, because types register from static initialisers whose order across files
// is not fixed.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it != byName_.end() ? it->second : nullptr;
}

void TypeRegistry::Add(TypeInfo* type) {
    // Adding the same TypeInfo again has no effect. Its name must already be set, since it becomes
    // the lookup key below.
    if (!added_.insert(type).second) return;
    types_.push_back(type);
    byName_.emplace(type->name, type);
}

std::vector<const TypeInfo*> TypeRegistry::All() const { return {types_.begin(), types_.end()}; }

// --- scalar codecs ----------------------------------------------------------

void FieldCodec<bool>::Read(bool& out, const json& value, LoadContext& context) {
    if (value.is_boolean()) {
        out = value.get<bool>();
    } else if (value.is_number_integer() && (value.get<long long>() == 0 || value.get<long long>() == 1)) {
        out = value.get<long long>() == 1;
    } else {
        context.Fail("expected true or false, got " + JsonExcerpt(value));
    }
}

// Accepts whole numbers in any JSON number form: 3 and 3.0 both give 3, while 3.5 fails. Range is
// checked before the cast to int, so a large value is reported and not wrapped.
void FieldCodec<int>::Read(int& out, const json& value, LoadContext& context) {
    if (value.is_number_unsigned()) {
        // Read as unsigned: a value past the signed 64-bit range would wrap to a negative one.
        const std::uint64_t n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            context.Fail("integer out of range: " + JsonExcerpt(value));
        }
        out = static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const long long n = value.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            context.Fail("integer out of range: " + JsonExcerpt(value));
        }
        out = static_cast<int>(n);
    } else if (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>() &&
               std::abs(value.get<double>()) < 2147483647.0) {
        out = static_cast<int>(value.get<double>());
    } else {
        context.Fail("expected an integer, got " + JsonExcerpt(value));
    }
}

namespace {

// A number a float can hold; larger ones would turn into infinity.
float FloatOf(const json& value, LoadContext& context) {
    if (!value.is_number()) context.Fail("expected a number, got " + JsonExcerpt(value));
    const double v = value.get<double>();
    // Written as a negated <= so that NaN, which compares false, fails too. A value such as 1e39
    // fits a double but not a float and is refused.
    if (!(std::abs(v) <= std::numeric_limits<float>::max()))
        context.Fail("number out of range: " + JsonExcerpt(value));
    return static_cast<float>(v);
}

}  // namespace

void FieldCodec<float>::Read(float& out, const json& value, LoadContext& context) { out = FloatOf(value, context); }

void FieldCodec<double>::Read(double& out, const json& value, LoadContext& context) {
    if (!value.is_number()) context.Fail("expected a number, got " + JsonExcerpt(value));
    out = value.get<double>();
}

void FieldCodec<std::string>::Read(std::string& out, const json& value, LoadContext& context) {
    if (!value.is_string()) context.Fail("expected a string, got " + JsonExcerpt(value));
    out = value.get<std::string>();
}

// `out` must have room for `count` floats. The array length has to match exactly; elements are
// stored as they are checked, so a bad third element leaves the first two written.
void ReadFloats(float* out, int count, const json& value, LoadContext& context) {
    if (!value.is_array() || static_cast<int>(value.size()) != count) {
        context.Fail("expected an array of " + std::to_string(count) + " numbers, got " + JsonExcerpt(value));
    }
    for (int i = 0; i < count; ++i) {
        const json& element = value[static_cast<std::size_t>(i)];
        if (!element.is_number()) context.Fail("expected an array of numbers, got " + JsonExcerpt(value));
        out[i] = FloatOf(element, context);
    }
}

void FieldCodec<glm::quat>::Read(glm::quat& out, const json& value, LoadContext& context) {
    if (value.is_array() && value.size() == 4) {
        float q[4];
        ReadFloats(q, 4, value, context);
        // The file order is x, y, z, w but this constructor takes w first: [0, 0, 0, 1] becomes
        // quat(1, 0, 0, 0), no rotation. Normalising lets rounded numbers in a file still give a
        // unit rotation.
        out = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
    } else {
        glm::vec3 e;
        // Anything but a four-element array lands here, so an array of five is reported as
        // "expected an array of 3 numbers".
        ReadFloats(&e[0], 3, value, context);
        out = Transform::EulerToQuat(e);
    }
}

// Writes the Euler form even when the value was read from four numbers.
json FieldCodec<glm::quat>::Write(const glm::quat& in) {
    const glm::vec3 e = Transform::QuatToEuler(in);
    return json::array({e.x, e.y, e.z});
}

void FieldCodec<std::vector<bool>>::Read(std::vector<bool>& out, const json& value, LoadContext& context) {
    if (!value.is_array()) context.Fail("expected an array");
    out.assign(value.size(), false);
    for (std::size_t i = 0; i < value.size(); ++i) {
        FieldScope scope(context, "[" + std::to_string(i) + "]");
        // Read through a local, because out[i] is a proxy object and cannot bind to the bool& that
        // the codec takes.
        bool b = false;
        FieldCodec<bool>::Read(b, value[i], context);
        out[i] = b;
    }
}

json FieldCodec<std::vector<bool>>::Write(const std::vector<bool>& in) {
    json a = json::array();
    for (bool b : in) a.push_back(b);
    return a;
}

// Null gives an empty string, which the Ref codec reads as no reference.
std::string ObjectRefString(const GameObject* object) { return object ? object->Path() : std::string(); }

}  // namespace engine
