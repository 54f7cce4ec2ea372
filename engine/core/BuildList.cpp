/*
 * Reads the list of scene names from a JSON file and translates between a name and its position in
 * the list. Load gathers names in a local list and replaces scenes_ only when every entry has
 * passed, so a failed load leaves the earlier list intact.
 */
#include "engine/core/detail/BuildList.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/detail/ContentFile.h"
#include "engine/core/detail/ContentPath.h"
#include "engine/core/detail/JsonText.h"

namespace engine {

bool BuildList::Load(const std::filesystem::path& file, std::string& error) {
    std::string text, readError;
    if (!ReadContentFile(file, text, readError)) {
        error = "cannot open build list \"" + file.string() + "\": " + readError;
        return false;
    }
    std::string parseError;
    // Text that does not parse becomes a JSON null, which fails the object check below and gets
    // the same message as a wrong shape.
    const nlohmann::json doc = ParseJsonText(text, parseError).value_or(nlohmann::json());
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = "build list \"" + file.string() + "\" must be {\"scenes\": [names]}";
        return false;
    }
    std::vector<std::string> scenes;
    std::set<std::string> seen;
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string() || s.get<std::string>().empty()) {
            error = "build list \"" + file.string() + "\": every scene must be a non-empty name";
            return false;
        }
        // A name becomes a path under the content folder's scenes; it must stay there.
        if (const std::string problem = ContentPathProblem(s.get<std::string>()); !problem.empty()) {
            error = "build list \"" + file.string() + "\": scene \"" + s.get<std::string>() + "\": " + problem;
            return false;
        }
        // Names must be unique for IndexOf and NameAt to be inverses: with "a", "b", "a", index 2
        // would give "a" but "a" would give 0.
        if (!seen.insert(s.get<std::string>()).second) {
            error = "build list \"" + file.string() + "\": scene \"" + s.get<std::string>() + "\" is listed twice";
            return false;
        }
        scenes.push_back(s.get<std::string>());
    }
    scenes_ = std::move(scenes);
    return true;
}

int BuildList::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string* BuildList::NameAt(int index) const {
    // Negative values are refused before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= size()) return nullptr;
    // Points into scenes_, so a later successful Load invalidates it.
    return &scenes_[static_cast<std::size_t>(index)];
}

}  // namespace engine
