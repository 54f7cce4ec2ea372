#pragma once
// What can still be read of a preferences file that is not valid JSON as a
// whole. One damaged entry (a value nested too deep, a number no double holds,
// a key that is not text) makes the strict reader refuse the file; the store's
// other values are still good, and a player must not lose them for it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct SalvagedPreferences {
    struct Lost {
        std::string key;    // as written in the file, cut short
        std::string value;  // as written in the file, cut short
        const char* why;
    };
    // {"version": ..., "values": {...}} with every member that reads on its own.
    nlohmann::json document = nlohmann::json::object();
    std::vector<Lost> lost;  // in file order
};

// Reads `text` as one object of members, each key and value read apart, and
// keeps "version" and the members of "values" that read. Nullopt when the text
// is not even shaped like an object (unbalanced brackets, an open string, text
// after the end): then nothing in it can be trusted.
std::optional<SalvagedPreferences> SalvagePreferences(std::string_view text);

}  // namespace engine
