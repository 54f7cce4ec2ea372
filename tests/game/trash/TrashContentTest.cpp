// What the trash code assumes of its scene, as the content checker holds it: the
// shipped "Garbage" passes, and each fault planted in a sound fixture scene is
// reported on its object and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TrashWorld.h"
#include "engine/core/World.h"
#include "engine/core/detail/BuildList.h"
#include "engine/core/detail/LoadContext.h"
#include "engine/core/detail/SceneFile.h"
#include "game/checks/ContentChecks.h"
#include "game/trash/TrashGameStateManager.h"
#include "tests/game/checks/ContentProblems.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(TrashContentTest, TheShippedTrashSceneHasOneControllerAndNoProblem) {
    // The checks measure panels in pixels, so the result depends on the screen size. It is set
    // before anything is loaded and held for the whole test.
    ScopedScreenSize framed(1280, 720);
    const fs::path content = ROOMY_CONTENT_DIR;
    engine::World world;
    world.SetContentDir(content);
    engine::BuildList build;
    std::string error;
    ASSERT_TRUE(build.Load(content / "build.json", error)) << error;
    // A negative index means that the scene is not in the build list. The assertion ends the test
    // here, before that index is handed to the scene reader below.
    ASSERT_GE(build.IndexOf("Garbage"), 0);
    try {
        const auto scene = engine::ReadSceneFile(content / "scenes" / "Garbage.json", "Garbage",
                                                 build.IndexOf("Garbage"), content / "prefabs");
        // Counted apart from the problem list, so the test does not rely on the checks to notice a
        // scene that has no controller at all.
        EXPECT_EQ(game::AllComponents<game::TrashGameStateManager>(*scene).size(), 1u);
        const auto problems = game::RunContentChecks(*scene);
        EXPECT_TRUE(problems.empty()) << Listed(problems);
    } catch (const engine::SceneLoadError& e) {
        // A scene that cannot be read fails the test with the loader's own reason instead of an
        // exception leaving the test body.
        ADD_FAILURE() << "Garbage does not load: " << e.what();
    }
}

// Searches by type and not by position, because the controller also has an AudioSource ahead of
// this component and one planted fault erases it. The result is a reference into `scene`, so edits
// made through it change the scene; it must not be kept across a change to the component array.
json& Controller(json& scene) {
    for (auto& c : Named(scene, "Controller")["components"]) {
        if (c["type"] == "TrashGameStateManager") return c;
    }
    // Stops a fault from being planted in the wrong place. Indexing a JSON object by a missing key
    // would quietly add a null entry, and the edit would then not touch the controller.
    throw std::out_of_range("TrashGameStateManager");
}

// Levels count from 0, and SoundScene has six, so 0 to 5 are valid. An index past the end would
// not fail: the JSON library would lengthen the array with nulls.
json& Record(json& scene, int level) { return Controller(scene)["trashLevels"][level]; }

// A loose item inside level 0's room, tagged `tag`.
void Laundry(json& scene, const char* tag) {
    // Replaces whatever children the room had. The id lets a case list the item among the level's
    // objects, while the tag is left to the caller, since a wrong one is itself a fault to plant.
    // The required count is not raised here; a case that wants the item counted does that itself.
    Named(scene, "Room 0")["children"] = json::array(
        {{{"id", "laundry"},
          {"name", "Laundry"},
          {"tag", tag},
          {"components", json::array({{{"type", "BoxCollider"}}, {{"type", "PickupItems"}}})}}});
}

// Starts from one sound scene, breaks it in a single respect and looks for the matching report. As
// the scene is built anew on each call, no fault carries over into another case.
class TrashContentCheckTest : public TrashWorld, public ::testing::WithParamInterface<PlantedFault> {
protected:
    void SetUp() override {
        TrashWorld::SetUp();
        // Comes after the base SetUp because it writes into the inherited `content` folder.
        // fs::copy throws if the shipped folder is missing, which fails the test at once. With no
        // options given it copies the files directly inside the folder, not those in nested
        // folders.
        fs::copy(fs::path(ROOMY_CONTENT_DIR) / "fonts", content / "fonts");
    }
    // Six levels (one per tile of the menu) and the player's rig seeing through the main camera.
    static json SoundScene() {
        json s = TrashScene(std::vector<TrashLevelSpec>(6), true, 1.0f);
        // Relies on the rig being the first component of "Player". "cam" is the id of the main
        // camera; pointing the rig at "eye" instead is one of the planted faults.
        Named(s, "Player")["components"][0]["cameraTransform"] = "cam";
        return s;
    }
    // The scene refers to prefabs in the fixture's own content folder, not in the shipped one.
    std::vector<game::ContentProblem> Problems(const json& scene) { return ProblemsIn(scene, content / "prefabs"); }
};

// The baseline for the table below: if the unbroken scene already had a problem, a report there
// might not come from the planted fault. This test shares the parameterised fixture but is given
// no parameter, so it must not call GetParam.
TEST_F(TrashContentCheckTest, TheSoundScenePasses) {
    const auto problems = Problems(SoundScene());
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

// The edit is made on the JSON before the scene is read, so the checks meet the fault just as they
// would in a scene file. On failure the message lists what was found instead.
TEST_P(TrashContentCheckTest, ReportsThePlantedFault) {
    json scene = SoundScene();
    GetParam().breakIt(scene);
    const auto problems = Problems(scene);
    EXPECT_TRUE(Reports(problems, GetParam())) << Listed(problems);
}

// Each entry gives a test name, the edit, the object and field the report must name, and words
// from its message. Names must be unique and valid as identifiers, because they become test name
// suffixes. Numbers in names and paths count from 0, so "Bag 2.1" is the second bag of the third
// level.
INSTANTIATE_TEST_SUITE_P(
    Scenes, TrashContentCheckTest,
    ::testing::Values(
        PlantedFault{"TheControllerUntagged", [](json& s) { Named(s, "Controller").erase("tag"); }, "Controller",
                     "tag", "tagged \"TrashGameStateManager\""},
        PlantedFault{"TheControllerWithoutItsAudioSource",
                     [](json& s) { Named(s, "Controller")["components"].erase(0); }, "Controller",
                     "TrashGameStateManager", "no AudioSource"},
        PlantedFault{"NoPickSound", [](json& s) { Controller(s).erase("objectPickedSound"); }, "Controller",
                     "TrashGameStateManager.objectPickedSound", "not set"},
        PlantedFault{"NoPausePanel", [](json& s) { Controller(s).erase("gamePausePanel"); }, "Controller",
                     "TrashGameStateManager.gamePausePanel", "not set"},
        PlantedFault{"TheBagsInstructionsShown", [](json& s) { Named(s, "BagsIns")["active"] = true; }, "BagsIns",
                     "TrashGameStateManager.BagsIns", "start shown"},
        PlantedFault{"FiveLevels", [](json& s) { Controller(s)["trashLevels"].erase(5); }, "Controller",
                     "TrashGameStateManager.trashLevels", "5 levels for the menu's 6 tiles"},
        PlantedFault{"ASecondController",
                     [](json& s) { AddCopy(s, "Controller", "Controller 2"); },
                     "Controller 2", "TrashGameStateManager", "a second trash controller"},
        PlantedFault{"ARoomShownFromTheStart", [](json& s) { Named(s, "Room 5")["active"] = true; }, "Room 5",
                     "TrashGameStateManager.trashLevels[5].roomPrefab", "the room starts shown"},
        PlantedFault{"InstructionsShownFromTheStart", [](json& s) { Named(s, "Ins 2")["active"] = true; }, "Ins 2",
                     "TrashGameStateManager.trashLevels[2].InsPanel", "starts shown"},
        PlantedFault{"ALevelObjectThatIsNoTrash", [](json& s) { Record(s, 0)["levelObjects"].push_back("cam"); },
                     "Controller", "TrashGameStateManager.trashLevels[0].levelObjects[6]", "not a trash or loose item"},
        PlantedFault{"ABagWithoutItsCollider", [](json& s) { Named(s, "Bag 2.1")["components"].erase(0); },
                     "Bag 2.1", "TrashGameStateManager.trashLevels[2].trashBags[1]",
                     "needs a PickableBag and a BoxCollider"},
        PlantedFault{"ABagShownFromTheStart", [](json& s) { Named(s, "Bag 0.0")["active"] = true; }, "Bag 0.0",
                     "TrashGameStateManager.trashLevels[0].trashBags[0]", "the bag starts shown"},
        PlantedFault{"ALevelWithoutBags", [](json& s) { Record(s, 3)["trashBags"] = json::array(); }, "Controller",
                     "TrashGameStateManager.trashLevels[3].trashBags", "trash items but no bag"},
        PlantedFault{"BagsWithoutBagsOrItems",
                     [](json& s) {
                         // Both lists are emptied on purpose. With trash items still listed the
                         // fault would be the one in the entry above, items without a bag. With
                         // neither, what is left is the sum: 6 items at 3 a bag need 2 bags, and
                         // there are 0.
                         Record(s, 0)["trashBags"] = json::array();
                         Record(s, 0)["levelObjects"] = json::array();
                     },
                     "Controller", "TrashGameStateManager.trashLevels[0].trashBags", "0 bags for 6 items at 3 a bag"},
        PlantedFault{"TooFewItemsForTheBags", [](json& s) { Record(s, 0)["noOfObjectsToComplete"] = 5; },
                     "Controller", "TrashGameStateManager.trashLevels[0].trashBags", "2 bags for 5 items at 3 a bag"},
        PlantedFault{"ACountThatCannotBeReached", [](json& s) { Record(s, 1)["noOfObjectsToComplete"] = 7; },
                     "Controller", "TrashGameStateManager.trashLevels[1].noOfObjectsToComplete",
                     "7 to complete counts 1 loose items beside the bags' 6 items; the room holds 0"},
        PlantedFault{"ALooseItemInABagLevelClearedWithTheTrash",
                     [](json& s) {
                         // The tag is the right one for a loose item, so only its place in the
                         // level's list is wrong.
                         Laundry(s, "PickableObject");
                         Record(s, 0)["levelObjects"].push_back("laundry");
                         // The bags' 6 items and this loose one make 7, so the count is right and
                         // does not add a second fault.
                         Record(s, 0)["noOfObjectsToComplete"] = 7;
                     },
                     "Controller", "TrashGameStateManager.trashLevels[0].levelObjects",
                     "loose item \"Room 0/Laundry\" is hidden with the trash when the bags come out"},
        PlantedFault{"ALooseItemInABagLevelNotCounted", [](json& s) { Laundry(s, "PickableObject"); }, "Controller",
                     "TrashGameStateManager.trashLevels[0].noOfObjectsToComplete",
                     "6 to complete counts 0 loose items beside the bags' 6 items; the room holds 1"},
        PlantedFault{"ATaggedItemWithoutItsComponent", [](json& s) { Named(s, "Trash 4.2")["components"].erase(1); },
                     "Trash 4.2", "tag", "tagged \"PickableItem\" but no PickableObject"},
        PlantedFault{"ATaggedItemWithoutItsBox", [](json& s) { Named(s, "Trash 3.1")["components"].erase(0); },
                     "Trash 3.1", "tag", "tagged \"PickableItem\" but no BoxCollider"},
        PlantedFault{"AnItemWithTheBagsTag", [](json& s) { Named(s, "Trash 0.0")["tag"] = "PickableBag"; },
                     "Trash 0.0", "tag", "a PickableObject must be tagged \"PickableItem\""},
        PlantedFault{"ABagUntagged", [](json& s) { Named(s, "Bag 1.1").erase("tag"); }, "Bag 1.1", "tag",
                     "a PickableBag must be tagged \"PickableBag\""},
        PlantedFault{"ALooseItemWithTheItemsTag",
                     [](json& s) {
                         Laundry(s, "PickableItem");
                         // Raised to 6 + 1 so that the extra item is counted correctly and the
                         // wrong tag is the only thing amiss.
                         Record(s, 0)["noOfObjectsToComplete"] = 7;
                     },
                     "Room 0/Laundry", "tag", "a PickupItems must be tagged \"PickableObject\""},
        PlantedFault{"AnAimWithoutItsHand", [](json& s) { Named(s, "Aim")["components"][0].erase("hand"); }, "Aim",
                     "PickableRaycast", "must all be set"},
        PlantedFault{"TwoAims", [](json& s) { s["objects"].push_back(Named(s, "Aim")); }, "Controller",
                     "PickableRaycast", "2 aims in the scene"},
        PlantedFault{"NoPlayerRig",
                     [](json& s) {
                         Named(s, "Player")["components"] = json::array();
                         // The controller's reference goes together with the component it pointed
                         // at. Left in place it would name a rig that no longer exists, which is a
                         // different fault from having none.
                         Controller(s).erase("playerRig");
                     },
                     "Controller", "FirstPersonRig", "0 player rigs"},
        PlantedFault{"ARigSeeingThroughAnotherCamera",
                     [](json& s) { Named(s, "Player")["components"][0]["cameraTransform"] = "eye"; }, "Player",
                     "FirstPersonRig.cameraTransform", "not the camera tagged \"MainCamera\""},
        PlantedFault{"AFurnitureMarkerNotOnALooseItem",
                     [](json& s) {
                         // The marker refers to an object that does exist, the main camera, so the
                         // reference resolves and only the kind of object is wrong.
                         s["objects"].push_back({{"name", "Furniture"},
                                                 {"components", json::array({{{"type", "FurnitureLevel"},
                                                                             {"furnitureHUDs", {"cam"}}}})}});
                     },
                     "Furniture", "FurnitureLevel.furnitureHUDs[0]", "not on a loose item"},
        PlantedFault{"InstructionsOverTheCounter",
                     [](json& s) {
                         // The box hangs from the top right corner: on a screen 1280 wide its
                         // centre is at 1280 - 130 = 1150, and with a width of 210 it spans 1045
                         // to 1255. From the top it covers 122 - 28 = 94 to 122 + 28 = 150. The
                         // expected report names this box, the parent of the counter's text.
                         s["objects"].push_back(json::parse(R"({"name": "Hud", "components": [{"type": "Canvas"}],
                           "children": [{"name": "RemainingBox", "components": [{"type": "RectTransform",
                             "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-130, -122],
                             "sizeDelta": [210, 56]}], "children": [{"id": "hudremaining", "name": "RemainingText",
                               "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})"));
                         // Makes the new text the controller's counter; without this the box would
                         // be unrelated to the remaining items.
                         Controller(s)["remainingItems"] = "hudremaining";
                         // 230 to 1050 px, the counter's box from 1045.
                         Named(s, "Ins 0")["components"] = json::parse(R"([{"type": "RectTransform",
                           "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -150],
                           "sizeDelta": [820, 96]}])");
                     },
                     "Ins 0", "TrashGameStateManager.trashLevels[0].InsPanel", "covers \"Hud/RemainingBox\" by 5 px"}),
    [](const ::testing::TestParamInfo<PlantedFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
