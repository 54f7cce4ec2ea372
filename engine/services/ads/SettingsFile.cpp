/*
 * Reads the settings file on first use, keeps the parsed document in one cache and serves sections
 * and strings from it, with empty or fallback values for what is absent.
 */
#include "engine/services/ads/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/detail/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Cache {
    std::filesystem::path file;
    bool read = false;
    nlohmann::json document = nlohmann::json::object();
};

Cache& State() {
    static Cache cache;
    return cache;
}

const nlohmann::json& Document() {
    Cache& c = State();
    World* world = World::TryCurrent();
    const std::filesystem::path file = world ? world->contentDir() / SettingsFile::kFileName : std::filesystem::path();
    // The path is part of the check, so a world with another content folder causes a new read.
    if (c.read && c.file == file) return c.document;
    // Marked before the attempt, so a missing or malformed file is not tried, or logged, again on
    // each lookup.
    c.read = true;
    c.file = file;
    c.document = nlohmann::json::object();
    if (file.empty()) return c.document;
    std::ifstream in(file, std::ios::binary);
    if (!in) return c.document;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<nlohmann::json> parsed = ParseJsonText(text.str(), error);
    if (parsed && parsed->is_object()) {
        c.document = std::move(*parsed);
    } else {
        Log::Error(file.string() + ": " + (parsed ? "not a JSON object" : error) + "; using default settings");
    }
    return c.document;
}

}  // namespace

// The reference points into the cache or to a static empty object; do not keep it across Reload or
// a change of content folder, which replace the document.
const nlohmann::json& SettingsFile::Section(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& doc = Document();
    auto it = doc.find(name);
    return it != doc.end() && it->is_object() ? *it : empty;
}

std::string SettingsFile::String(const std::string& section, const std::string& key, const std::string& fallback) {
    const nlohmann::json& s = Section(section);
    auto it = s.find(key);
    return it != s.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void SettingsFile::Reload() { State() = Cache{}; }

}  // namespace engine
