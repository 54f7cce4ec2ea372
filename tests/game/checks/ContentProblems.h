#pragma once
// What the content checks say of a scene fixture, and the table row of a fault
// planted in one: shared by the tests of each check.
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/detail/SceneFile.h"
#include "engine/core/World.h"
#include "game/checks/ContentChecks.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {

inline std::vector<game::ContentProblem> ProblemsOf(const nlohmann::json& scene) {
    ScopedScreenSize framed(1280, 720);  // the screen `roomy --check-content` measures on
    engine::World world;
    return game::RunContentChecks(*engine::ReadSceneJson(scene, "fixture.json", "Fixture", 0, "prefabs"));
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

}  // namespace roomy_test
