#pragma once
// What the content checks say of a scene fixture, and the table row of a fault
// planted in one: shared by the tests of each check.
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/detail/SceneFile.h"
#include "engine/core/World.h"
#include "game/checks/ContentChecks.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {

// In the current world, whose content folder the scene's assets (and the fonts) come from.
inline std::vector<game::ContentProblem> ProblemsIn(const nlohmann::json& scene,
                                                    const std::filesystem::path& prefabs = "prefabs") {
    ScopedScreenSize framed(1280, 720);  // the screen `roomy --check-content` measures on
    return game::RunContentChecks(*engine::ReadSceneJson(scene, "fixture.json", "Fixture", 0, prefabs));
}

// In a world of its own over the shipped content folder (for its fonts).
inline std::vector<game::ContentProblem> ProblemsOf(const nlohmann::json& scene) {
    engine::World world;
    world.SetContentDir(ROOMY_CONTENT_DIR);
    return ProblemsIn(scene);
}

inline std::string Listed(const std::vector<game::ContentProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  \"" + p.objectPath + "\" " + p.field + ": " + p.message;
    return out;
}

// One fault planted in a sound fixture, and where the check must report it.
struct PlantedFault {
    const char* name;
    void (*breakIt)(nlohmann::json& scene);
    const char* objectPath;
    const char* field;
    const char* message;  // a piece of what is said
    friend void PrintTo(const PlantedFault& c, std::ostream* os) { *os << c.name; }
};

// A root object of a scene fixture by name.
inline nlohmann::json& Named(nlohmann::json& scene, const std::string& name) {
    for (auto& o : scene["objects"]) {
        if (o["name"] == name) return o;
    }
    throw std::out_of_range(name);
}

// A copy of that root object beside it under another name (its id left out).
inline void AddCopy(nlohmann::json& scene, const std::string& name, const std::string& copyName) {
    nlohmann::json copy = Named(scene, name);
    copy.erase("id");
    copy["name"] = copyName;
    scene["objects"].push_back(copy);
}

// Whether the checker said what the row expects, on its object and field.
inline bool Reports(const std::vector<game::ContentProblem>& problems, const PlantedFault& fault) {
    for (const auto& p : problems) {
        if (p.objectPath == fault.objectPath && p.field == fault.field &&
            p.message.find(fault.message) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace roomy_test
