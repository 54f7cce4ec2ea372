/*
 * Converts the one held value to the type a caller asks for. Conversions try the exact type first,
 * then any other kinds they accept, and otherwise throw std::invalid_argument with a message built
 * by ToString.
 */
#include "engine/core/detail/Value.h"

#include <cmath>
#include <stdexcept>

namespace engine {

bool Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int>(&v_)) return *i != 0;
    if (auto* s = std::get_if<std::string>(&v_)) {
        // Only these exact spellings count: "True" or "yes" falls through to the throw, and so
        // does a float.
        if (*s == "true" || *s == "1") return true;
        if (*s == "false" || *s == "0") return false;
    }
    throw std::invalid_argument("expected a bool, got " + ToString());
}

int Value::AsInt() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&v_)) {
        // Whole and within int's range (2^31 is exact in a float; beyond it the cast is undefined).
        if (std::floor(*f) == *f && *f >= -2147483648.0f && *f < 2147483648.0f) return static_cast<int>(*f);
    }
    if (auto* s = std::get_if<std::string>(&v_)) {
        std::size_t used = 0;
        try {
            int n = std::stoi(*s, &used);
            // The whole text must be consumed. For "2.5" stoi stops after one character of three,
            // so it is refused instead of being cut to 2.
            if (used == s->size()) return n;
        } catch (const std::exception&) {
        }
    }
    throw std::invalid_argument("expected an integer, got " + ToString());
}

float Value::AsFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    if (auto* s = std::get_if<std::string>(&v_)) {
        std::size_t used = 0;
        try {
            float n = std::stof(*s, &used);
            if (used == s->size()) return n;
        } catch (const std::exception&) {
        }
    }
    throw std::invalid_argument("expected a number, got " + ToString());
}

// A held string is returned as it is, because ToString would put quotes around it.
std::string Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (empty()) throw std::invalid_argument("expected a string, got nothing");
    return ToString();
}

// Only a held reference is accepted; a string is not looked up as an object name.
Object* Value::AsObject() const {
    if (auto* o = std::get_if<Ref<Object>>(&v_)) return o->TryGet();
    throw std::invalid_argument("expected a scene object, got " + ToString());
}

std::string Value::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::string s = std::to_string(f);
            while (s.size() > 1 && s.back() == '0') s.pop_back();
            // std::to_string writes six decimals: 2.5 goes from "2.500000" to "2.5", and 3 from
            // "3.000000" through "3." to "3".
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Ref<Object>& o) const { return o ? "an object" : "a missing object"; }
    };
    return std::visit(Visitor{}, v_);
}

}  // namespace engine
