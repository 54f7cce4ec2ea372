#pragma once
// The argument of an operation called by name (scene events, SendMessage,
// delayed calls, automation `call`): nothing, or one plain value.
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Value {
public:
    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    // Conversions used when the receiving operation wants a given type; they
    // accept numbers for numbers and throw std::invalid_argument otherwise.
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    std::string ToString() const;  // for messages

    const auto& raw() const { return v_; }

private:
    std::variant<std::monostate, bool, int, float, std::string> v_;
};

}  // namespace engine
