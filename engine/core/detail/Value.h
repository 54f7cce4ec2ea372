#pragma once
// The argument of an operation called by name (scene events, SendMessage,
// delayed calls, automation `call`): nothing, or one plain value.
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

class Value {
public:
    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(ToFloat(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    // A scene object (a game object or component) handed to an operation.
    Value(Object* object) : v_(Ref<Object>(object)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    // Conversions used when the receiving operation wants a given type; they
    // accept numbers for numbers and throw std::invalid_argument otherwise.
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    // The object; null when it was destroyed; throws for a value that is no object.
    Object* AsObject() const;
    std::string ToString() const;  // for messages

    const auto& raw() const { return v_; }

private:
    // Beyond a float's range a double becomes an infinity, never undefined behaviour.
    static float ToFloat(double v) {
        if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
        if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
        return static_cast<float>(v);
    }

    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>> v_;
};

}  // namespace engine
