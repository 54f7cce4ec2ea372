#pragma once
// The deployment settings of the content folder (settings.json): ad network
// readiness, ad ids, the statistics endpoint. Read once per content folder;
// a missing file means defaults, a malformed one is reported once and also
// means defaults.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SettingsFile {
public:
    static constexpr const char* kFileName = "settings.json";

    // The object under `name` in the current world's settings.json, or an empty object.
    static const nlohmann::json& Section(const std::string& name);
    // A string setting of a section; `fallback` when absent or not a string.
    static std::string String(const std::string& section, const std::string& key, const std::string& fallback = {});
    // Forgets what was read (tests write new files).
    static void Reload();
};

}  // namespace engine
