// What the trash code assumes of its scene, checked on the shipped "Garbage"
// and shown to catch faults on fixture scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TrashWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/core/detail/BuildList.h"
#include "engine/core/detail/LoadContext.h"
#include "engine/core/detail/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/checks/ContentChecks.h"
#include "game/trash/FirstPersonRig.h"
#include "game/trash/FurnitureLevel.h"
#include "game/trash/PickableBag.h"
#include "game/trash/PickableObject.h"
#include "game/trash/PickableRaycast.h"
#include "game/trash/PickupItems.h"
#include "game/trash/TrashGameStateManager.h"

namespace roomy_test {
namespace {

namespace fs = std::filesystem;

template <class T>
std::vector<T*> All(const engine::Scene& scene) {
    return game::AllComponents<T>(scene);
}

template <class T>
int CountUnder(const engine::GameObject& root) {
    int n = 0;
    root.scene()->ForEachObject([&](engine::GameObject& o) {
        if (o.GetComponent<T>() && o.transform().IsChildOf(root.transform())) ++n;
    });
    return n;
}

void CheckLevel(const game::TrashLevelsParams& level, const std::string& at, std::vector<std::string>& problems) {
    if (!level.roomPrefab || !level.InsPanel) {
        problems.push_back(at + " needs its roomPrefab and InsPanel");
        return;
    }
    if (level.roomPrefab->activeSelf()) problems.push_back(at + ": the room starts shown");
    if (level.InsPanel->activeSelf()) problems.push_back(at + ": the instruction panel starts shown");
    for (std::size_t i = 0; i < level.levelObjects.size(); ++i) {
        const auto& item = level.levelObjects[i];
        // Loose items are listed too where bags clear away whatever is still lying there.
        if (!item || (!item->GetComponent<game::PickableObject>() && !item->GetComponent<game::PickupItems>())) {
            problems.push_back(at + ".levelObjects[" + std::to_string(i) + "] is not a trash or loose item");
        }
    }
    if (!level.levelObjects.empty() && level.trashBags.empty()) problems.push_back(at + " has trash items but no bag");
    for (std::size_t b = 0; b < level.trashBags.size(); ++b) {
        const auto& bag = level.trashBags[b];
        const std::string where = at + ".trashBags[" + std::to_string(b) + "]";
        if (!bag || !bag->GetComponent<game::PickableBag>() || !bag->GetComponent<engine::BoxCollider>()) {
            problems.push_back(where + " needs a PickableBag and a box collider");
        } else if (bag->activeSelf()) {
            problems.push_back(where + " starts shown");
        }
    }
    const int loose = CountUnder<game::PickupItems>(*level.roomPrefab);
    const int expected = level.noOfObjectsPerBag * static_cast<int>(level.trashBags.size()) + loose;
    if (level.noOfObjectsToComplete != expected) {
        problems.push_back(at + ": noOfObjectsToComplete " + std::to_string(level.noOfObjectsToComplete) +
                           " is not per bag x bags + loose items = " + std::to_string(expected));
    }
}

// Each pickable tag with its component and the box collider the aim hits.
template <class T>
void CheckTagged(const engine::Scene& scene, const char* tag, const char* component,
                 std::vector<std::string>& problems) {
    scene.ForEachObject([&](engine::GameObject& o) {
        if (!o.CompareTag(tag)) return;
        if (!o.GetComponent<T>())
            problems.push_back("\"" + o.Path() + "\" is tagged " + tag + " but has no " + component);
        if (!o.GetComponent<engine::BoxCollider>()) problems.push_back("\"" + o.Path() + "\" has no box collider");
    });
}

std::vector<std::string> TrashSceneProblems(const engine::Scene& scene) {
    std::vector<std::string> problems;
    const auto controllers = All<game::TrashGameStateManager>(scene);
    if (controllers.size() != 1) {
        problems.push_back("a trash scene needs exactly one controller, found " + std::to_string(controllers.size()));
        return problems;
    }
    const game::TrashGameStateManager& c = *controllers.front();
    if (!c.gameObject().CompareTag("TrashGameStateManager")) problems.push_back("the controller is not tagged");
    if (!c.GetComponent<engine::AudioSource>()) problems.push_back("the controller's object has no AudioSource");
    if (!c.gameCompletePanel || !c.gamePausePanel || !c.mainPanel || !c.remainingItems || !c.coinsAmountText ||
        !c.BagsIns || c.objectPickedSound.empty()) {
        problems.push_back("the controller's panels, labels and sound must all be set");
    } else if (c.BagsIns->activeSelf()) {
        problems.push_back("BagsIns starts shown");
    }
    if (c.trashLevels.size() != 6) problems.push_back(std::to_string(c.trashLevels.size()) + " trash levels, not 6");
    for (std::size_t l = 0; l < c.trashLevels.size(); ++l) {
        CheckLevel(c.trashLevels[l], "trashLevels[" + std::to_string(l) + "]", problems);
    }
    CheckTagged<game::PickableObject>(scene, "PickableItem", "PickableObject", problems);
    CheckTagged<game::PickableBag>(scene, "PickableBag", "PickableBag", problems);
    CheckTagged<game::PickupItems>(scene, "PickableObject", "PickupItems", problems);
    const auto aims = All<game::PickableRaycast>(scene);
    if (aims.size() != 1 || !aims.front()->handIcon || !aims.front()->actionButton || !aims.front()->crosshair ||
        !aims.front()->hand) {
        problems.push_back("one PickableRaycast with its icon, button and both sprites");
    }
    for (const auto* markers : All<game::FurnitureLevel>(scene)) {
        for (const auto& hud : markers->furnitureHUDs) {
            if (!hud || !hud->GetComponentInParent<game::PickupItems>()) {
                problems.push_back("a FurnitureLevel marker not on a loose item");
            }
        }
    }
    return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST(TrashContentTest, TheShippedTrashSceneHoldsWhatTheTrashCodeAssumes) {
    const fs::path content = ROOMY_CONTENT_DIR;
    engine::World world;
    world.SetContentDir(content);
    engine::BuildList build;
    std::string error;
    ASSERT_TRUE(build.Load(content / "build.json", error)) << error;
    ASSERT_GE(build.IndexOf("Garbage"), 0);
    try {
        const auto scene = engine::ReadSceneFile(content / "scenes" / "Garbage.json", "Garbage",
                                                 build.IndexOf("Garbage"), content / "prefabs");
        EXPECT_TRUE(TrashSceneProblems(*scene).empty()) << Joined(TrashSceneProblems(*scene));
        // The player walks the room: one rig, seeing through the main camera.
        const auto rigs = All<game::FirstPersonRig>(*scene);
        ASSERT_EQ(rigs.size(), 1u);
        ASSERT_TRUE(rigs.front()->cameraTransform);
        EXPECT_TRUE(rigs.front()->cameraTransform->gameObject().CompareTag("MainCamera"));
        EXPECT_TRUE(rigs.front()->actionButton);
    } catch (const engine::SceneLoadError& e) {
        ADD_FAILURE() << "Garbage does not load: " << e.what();
    }
}

// The same check on fixture scenes: the sound one passes, each broken one is caught.
struct BrokenScene {
    const char* name;
    void (*breakIt)(nlohmann::json& scene);
    const char* expected;  // a piece of the problem reported
};
void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.name; }

nlohmann::json& Named(nlohmann::json& scene, const std::string& name) {
    for (auto& o : scene["objects"]) {
        if (o["name"] == name) return o;
    }
    throw std::out_of_range(name);
}

nlohmann::json& Record(nlohmann::json& scene, int level) {
    for (auto& c : Named(scene, "Controller")["components"]) {
        if (c["type"] == "TrashGameStateManager") return c["trashLevels"][level];
    }
    throw std::out_of_range("TrashGameStateManager");
}

class TrashContentCheckTest : public TrashWorld, public ::testing::WithParamInterface<BrokenScene> {
protected:
    std::vector<std::string> ProblemsOf(const nlohmann::json& sceneJson) {
        const auto scene = engine::ReadSceneJson(sceneJson, "fixture.json", "Fixture", 0, content / "prefabs");
        return TrashSceneProblems(*scene);
    }
    static nlohmann::json Fixture() { return TrashScene(std::vector<TrashLevelSpec>(6)); }
};

TEST_F(TrashContentCheckTest, TheFixtureScenePasses) {
    EXPECT_TRUE(ProblemsOf(Fixture()).empty()) << Joined(ProblemsOf(Fixture()));
}

TEST_P(TrashContentCheckTest, EachBrokenSceneIsCaught) {
    nlohmann::json scene = Fixture();
    GetParam().breakIt(scene);
    const std::vector<std::string> problems = ProblemsOf(scene);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(Joined(problems).find(GetParam().expected), std::string::npos) << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TrashContentCheckTest,
    ::testing::Values(
        BrokenScene{"ABagWithoutItsCollider", [](nlohmann::json& s) { Named(s, "Bag 2.1")["components"].erase(0); },
                    "trashLevels[2].trashBags[1] needs a PickableBag and a box collider"},
        BrokenScene{"ABagShownFromTheStart", [](nlohmann::json& s) { Named(s, "Bag 0.0")["active"] = true; },
                    "trashBags[0] starts shown"},
        BrokenScene{"ALevelWithoutBags",
                    [](nlohmann::json& s) { Record(s, 3)["trashBags"] = nlohmann::json::array(); },
                    "trashLevels[3] has trash items but no bag"},
        BrokenScene{"ACountThatCannotBeReached", [](nlohmann::json& s) { Record(s, 1)["noOfObjectsToComplete"] = 7; },
                    "noOfObjectsToComplete 7"},
        BrokenScene{"ATaggedItemWithoutItsComponent",
                    [](nlohmann::json& s) { Named(s, "Trash 4.2")["components"].erase(1); },
                    "tagged PickableItem but has no PickableObject"},
        BrokenScene{"ARoomShownFromTheStart", [](nlohmann::json& s) { Named(s, "Room 5")["active"] = true; },
                    "trashLevels[5]: the room starts shown"},
        BrokenScene{"FiveLevels",
                    [](nlohmann::json& s) {
                        for (auto& c : Named(s, "Controller")["components"]) {
                            if (c["type"] == "TrashGameStateManager") c["trashLevels"].erase(5);
                        }
                    },
                    "5 trash levels"}),
    [](const ::testing::TestParamInfo<BrokenScene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
