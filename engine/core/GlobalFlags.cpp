/*
 * Keeps a process-wide table of named getters and setters, plus the strict text parsers that
 * setters use. A parser either accepts the whole text or throws std::invalid_argument, so a bad
 * value never reaches the variable behind a flag.
 */
#include "engine/core/GlobalFlags.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

std::map<std::string, GlobalFlag, std::less<>>& Flags() {
    // Created on first use, so flags can register from static initialisers in other source files
    // whatever order those run in. The transparent comparator allows lookup by string_view.
    static std::map<std::string, GlobalFlag, std::less<>> flags;
    return flags;
}

}  // namespace

void RegisterGlobal(std::string name, std::function<nlohmann::json()> get,
                    std::function<void(const std::string& text)> set) {
    // The flag takes its own copy of the name before the original is moved into the key.
    GlobalFlag flag{name, std::move(get), std::move(set)};
    Flags()[std::move(name)] = std::move(flag);
}

void UnregisterGlobal(std::string_view name) {
    auto& flags = Flags();
    if (auto it = flags.find(name); it != flags.end()) flags.erase(it);
}

const GlobalFlag* FindGlobal(std::string_view name) {
    const auto& flags = Flags();
    auto it = flags.find(name);
    // The pointer refers to the map's own entry: it lasts until that flag is unregistered, and
    // registering the name again changes what it points to.
    return it == flags.end() ? nullptr : &it->second;
}

std::vector<const GlobalFlag*> AllGlobals() {
    std::vector<const GlobalFlag*> out;
    for (const auto& [name, flag] : Flags()) out.push_back(&flag);
    return out;
}

bool GlobalBoolFromText(const std::string& text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw std::invalid_argument("expected true or false, got \"" + text + "\"");
}

int GlobalIntFromText(const std::string& text) {
    std::size_t used = 0;
    try {
        const int n = std::stoi(text, &used);
        // Rejects trailing text: "12abc" uses 2 of 5 characters and falls through to the throw.
        // Numbers out of range end up there too, by way of the catch.
        if (used == text.size()) return n;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("expected an integer, got \"" + text + "\"");
}

float GlobalFloatFromText(const std::string& text) {
    std::size_t used = 0;
    try {
        const float n = std::stof(text, &used);
        if (used == text.size()) return n;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("expected a number, got \"" + text + "\"");
}

}  // namespace engine
