#pragma once
// Process-wide game flags (coins, "came from the main menu", ...) by name, so
// automation scripts can set them up (`set global`) and check them
// (`expect global`), and the state dump can list them. The game registers
// each of its flags once, at static-init time or before the host starts.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct GlobalFlag {
    std::string name;
    std::function<nlohmann::json()> get;
    // Sets the flag from script text; throws std::invalid_argument when the text does not fit.
    std::function<void(const std::string& text)> set;
};

// Registers (or replaces) a flag.
void RegisterGlobal(std::string name, std::function<nlohmann::json()> get,
                    std::function<void(const std::string& text)> set);
void UnregisterGlobal(std::string_view name);
// Null when no flag of that name is registered.
const GlobalFlag* FindGlobal(std::string_view name);
// Every flag, sorted by name.
std::vector<const GlobalFlag*> AllGlobals();

// Text to value, as `set global` reads it; throw std::invalid_argument.
bool GlobalBoolFromText(const std::string& text);
int GlobalIntFromText(const std::string& text);
float GlobalFloatFromText(const std::string& text);

// A flag kept in a plain static variable (bool, int, float or std::string),
// which must outlive the registration.
template <class T>
void RegisterGlobalVariable(std::string name, T* variable) {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::string>,
                  "globals are bool, int, float or std::string");
    RegisterGlobal(
        std::move(name), [variable] { return nlohmann::json(*variable); },
        [variable](const std::string& text) {
            if constexpr (std::is_same_v<T, bool>) *variable = GlobalBoolFromText(text);
            else if constexpr (std::is_same_v<T, int>) *variable = GlobalIntFromText(text);
            else if constexpr (std::is_same_v<T, float>) *variable = GlobalFloatFromText(text);
            else *variable = text;
        });
}

}  // namespace engine
