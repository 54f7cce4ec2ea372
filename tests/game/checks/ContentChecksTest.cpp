// The game's content checks on one small scene that holds a piece of every
// subsystem: the sound scene passes, and each broken copy (one fault each) is
// reported on the right object and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/core/detail/SceneFile.h"
#include "game/checks/ContentChecks.h"
#include "tests/game/checks/ContentProblems.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {
namespace {

using nlohmann::json;

const char* const kSoundScene = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 0, 10], "components": [{"type": "Camera"}]},
  {"id": "view", "name": "View", "position": [0, 0, 12]},
  {"id": "m0", "name": "Marker 0", "position": [-3, 0, 0]},
  {"id": "m1", "name": "Marker 1", "position": [3, 0, 0]},
  {"id": "l0", "name": "List 0", "children": [{"id": "b0", "name": "Button", "children": [{"name": "Lock"}]}]},
  {"id": "l1", "name": "List 1", "children": [{"id": "b1", "name": "Button", "children": [{"name": "Lock"}]}]},
  {"id": "v0", "name": "Model 0", "active": false, "components": [
    {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer"}]},
  {"id": "v1", "name": "Model 1", "active": false, "children": [{"name": "Seat", "components": [
    {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer"}]}]},
  {"name": "Decor", "tag": "GameStateManager", "components": [{"type": "GameStateManager", "mainCamera": "cam",
    "level": {"objects": [{"clickableSprite": "m0", "UIList": "l0", "VariationPrefabs": ["v0"]},
                          {"clickableSprite": "m1", "UIList": "l1", "VariationPrefabs": ["v1"]}]}}]},
  {"name": "Locks", "components": [{"type": "ListsLockUnlock", "list": {"objects": [
    {"parentUIList": "l0", "VariationPrefabsUIList": ["b0"]}, {"parentUIList": "l1", "VariationPrefabsUIList": ["b1"]}]}}]},
  {"name": "Switch", "components": [{"type": "SwitchCam", "transforms": {"transformsGO": ["view"]}}]},
  {"id": "room", "name": "Room", "children": [
    {"id": "laundry", "name": "Laundry", "tag": "PickableObject", "components": [{"type": "PickupItems"}]}]},
  {"id": "ins", "name": "Instructions"},
  {"id": "bag0", "name": "Bag 0", "tag": "PickableBag", "components": [{"type": "PickableBag"}]},
  {"id": "bag1", "name": "Bag 1", "tag": "PickableBag", "components": [{"type": "PickableBag"}]},
  {"name": "Item", "tag": "PickableItem", "components": [{"type": "PickableObject"}]},
  {"name": "Loose", "tag": "PickableObject", "components": [{"type": "PickupItems"}]},
  {"name": "Trash", "tag": "TrashGameStateManager", "components": [{"type": "TrashGameStateManager", "trashLevels": [
    {"noOfObjectsToComplete": 7, "noOfObjectsPerBag": 3, "roomPrefab": "room", "InsPanel": "ins",
     "trashBags": ["bag0", "bag1"], "levelObjects": []}]}]},
  {"id": "t0", "name": "Tick 0", "children": [{"name": "Done"}], "components": [{"type": "Image"}]},
  {"id": "t1", "name": "Tick 1", "children": [{"name": "Done"}], "components": [{"type": "Image"}]},
  {"id": "t2", "name": "Tick 2", "children": [{"name": "Done"}], "components": [{"type": "Image"}]},
  {"name": "Challenge", "components": [{"type": "ChallengeGameManager", "ticksUI": ["t0", "t1", "t2"]}]},
  {"id": "tiles", "name": "Tiles", "children": [{"name": "Tile 0", "children": [{"name": "Lock"}]}]},
  {"name": "Select", "components": [{"type": "LevelLockUnlock", "levelContainer": "tiles"}]},
  {"name": "Tutorial", "components": [{"type": "TutorialSwitchCam",
    "transforms": {"transformsGO": ["view", "view", "view", "view"]}}]}
]})";

json& Named(json& scene, const std::string& name) {
    for (json& o : scene["objects"]) {
        if (o["name"] == name) return o;
    }
    throw std::out_of_range(name);
}

json& Component(json& scene, const std::string& object) { return Named(scene, object)["components"].back(); }

TEST(ContentChecksTest, TheSoundSceneHasNoProblem) {
    const auto problems = ProblemsOf(json::parse(kSoundScene));
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

using Fault = PlantedFault;

class BrokenSceneTest : public ::testing::TestWithParam<Fault> {};

TEST_P(BrokenSceneTest, IsReportedOnItsObjectAndField) {
    json scene = json::parse(kSoundScene);
    GetParam().breakIt(scene);
    const auto problems = ProblemsOf(scene);
    ASSERT_FALSE(problems.empty());
    bool found = false;
    for (const auto& p : problems) {
        found |= p.objectPath == GetParam().objectPath && p.field == GetParam().field &&
                 p.message.find(GetParam().message) != std::string::npos;
    }
    EXPECT_TRUE(found) << Listed(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenSceneTest,
    ::testing::Values(
        Fault{"DecorObjectWithoutItsList",
              [](json& s) { Component(s, "Decor")["level"]["objects"][1].erase("UIList"); }, "Decor",
              "GameStateManager.level.objects[1].UIList", "no list panel"},
        Fault{"AVariationThatDrawsNothing", [](json& s) { Named(s, "Model 0")["components"].erase(1); }, "Model 0",
              "GameStateManager.level.objects[0].VariationPrefabs[0]", "draws nothing"},
        Fault{"AVariationWhosePartsAreSwitchedOff",
              [](json& s) { Named(s, "Model 1")["children"][0]["active"] = false; }, "Model 1",
              "GameStateManager.level.objects[1].VariationPrefabs[0]", "draws nothing"},
        Fault{"MaterialsForMorePartsThanTheMeshHas",
              [](json& s) {
                  Component(s, "Model 0")["materials"] = json::array({json::object(), json::object()});
              },
              "Model 0", "MeshRenderer.materials", "2 materials for the 1 part of \"cube\""},
        Fault{"OneListShort", [](json& s) { Component(s, "Locks")["list"]["objects"].erase(1); }, "Locks",
              "ListsLockUnlock.list.objects", "1 lists for the 2 decor objects"},
        Fault{"AButtonTooMany",
              [](json& s) { Component(s, "Locks")["list"]["objects"][0]["VariationPrefabsUIList"].push_back("b1"); },
              "Locks", "ListsLockUnlock.list.objects[0].VariationPrefabsUIList", "2 buttons for 1 variations"},
        Fault{"AButtonWithoutItsOverlay", [](json& s) { Named(s, "List 1")["children"][0].erase("children"); },
              "List 1/Button", "ListsLockUnlock.list.objects[1].VariationPrefabsUIList[0]", "no child 0"},
        Fault{"ASwitchWithoutViewpoints",
              [](json& s) { Component(s, "Switch")["transforms"]["transformsGO"] = json::array(); }, "Switch",
              "SwitchCam.transforms.transformsGO", "no viewpoint"},
        Fault{"TheDecorControllerUntagged", [](json& s) { Named(s, "Decor").erase("tag"); }, "Decor", "tag",
              "tagged \"GameStateManager\""},
        Fault{"MarkersSideBySide",
              [](json& s) {
                  Named(s, "Marker 1")["position"] = {-2.6, 0.0, 0.0};
              },
              "Marker 0", "GameStateManager.level.objects", "overlaps \"Marker 1\" from the main camera's place"},
        Fault{"MarkersInLineFromTheViewpoint",
              [](json& s) {
                  Named(s, "View")["position"] = {-3.0, 0.0, 12.0};
                  Named(s, "Marker 1")["position"] = {-3.0, 0.0, -4.0};
              },
              "Marker 0", "GameStateManager.level.objects", "overlaps \"Marker 1\" from viewpoint 0"},
        Fault{"TheTrashControllerUntagged", [](json& s) { Named(s, "Trash").erase("tag"); }, "Trash", "tag",
              "tagged \"TrashGameStateManager\""},
        Fault{"TooFewItemsForTheBags",
              [](json& s) { Component(s, "Trash")["trashLevels"][0]["noOfObjectsToComplete"] = 5; }, "Trash",
              "TrashGameStateManager.trashLevels[0].trashBags", "2 bags for 5 items at 3 a bag"},
        Fault{"BagsWithoutBags", [](json& s) { Component(s, "Trash")["trashLevels"][0]["trashBags"] = json::array(); },
              "Trash", "TrashGameStateManager.trashLevels[0].trashBags", "0 bags"},
        Fault{"ALooseItemInABagLevelClearedWithTheTrash",
              [](json& s) { Component(s, "Trash")["trashLevels"][0]["levelObjects"] = {"laundry"}; }, "Trash",
              "TrashGameStateManager.trashLevels[0].levelObjects",
              "loose item \"Room/Laundry\" is hidden with the trash when the bags come out"},
        Fault{"ALooseItemInABagLevelNotCounted",
              [](json& s) { Component(s, "Trash")["trashLevels"][0]["noOfObjectsToComplete"] = 6; }, "Trash",
              "TrashGameStateManager.trashLevels[0].noOfObjectsToComplete",
              "6 to complete counts 0 loose items beside the bags' 6 items; the room holds 1"},
        Fault{"AnItemWithTheBagsTag", [](json& s) { Named(s, "Item")["tag"] = "PickableBag"; }, "Item", "tag",
              "tagged \"PickableItem\""},
        Fault{"ABagUntagged", [](json& s) { Named(s, "Bag 1").erase("tag"); }, "Bag 1", "tag",
              "tagged \"PickableBag\""},
        Fault{"ALooseItemWithTheItemsTag", [](json& s) { Named(s, "Loose")["tag"] = "PickableItem"; }, "Loose", "tag",
              "tagged \"PickableObject\""},
        Fault{"InstructionsOverTheCounter",
              [](json& s) {
                  s["objects"].push_back(json::parse(R"({"name": "Hud", "components": [{"type": "Canvas"}],
                    "children": [{"name": "RemainingBox", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                      "anchorMax": [1, 1], "anchoredPosition": [-130, -122], "sizeDelta": [210, 56]}],
                      "children": [{"id": "remaining", "name": "RemainingText", "components": [
                        {"type": "RectTransform"}, {"type": "Text"}]}]}]})"));
                  Component(s, "Trash")["remainingItems"] = "remaining";
                  // 230 to 1050 px, the counter's box from 1045.
                  Named(s, "Instructions")["components"] = json::parse(R"([{"type": "RectTransform",
                    "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -150], "sizeDelta": [820, 96]}])");
              },
              "Instructions", "TrashGameStateManager.trashLevels[0].InsPanel", "covers \"Hud/RemainingBox\" by 5 px"},
        Fault{"AChallengeLevelWithoutSprites",
              [](json& s) {
                  Component(s, "Challenge")["levelSettings"] = {{{"noOfChallenges", 2}, {"levelBottle", 0}}};
              },
              "Challenge", "ChallengeGameManager.levelSettings[0].levelBottle",
              "0 is not an index into the 0 of bottleSprites"},
        Fault{"FourChallenges",
              [](json& s) {
                  Component(s, "Challenge")["levelSettings"] = {{{"noOfChallenges", 4}}};
              },
              "Challenge", "ChallengeGameManager.levelSettings[0].noOfChallenges", "4 is not 1 to 3"},
        Fault{"AStageShortOfLevels",
              [](json& s) {
                  Named(s, "Challenge")["id"] = "challenge";
                  Component(s, "Challenge")["levelSettings"] = {{{"noOfChallenges", 1}}, {{"noOfChallenges", 1}}};
                  s["objects"].push_back(json::parse(R"({"name": "Stage", "components": [{"type": "ChallengeStage",
                    "manager": "challenge", "levels": [{}], "bottleKinds": [{}]}]})"));
              },
              "Stage", "ChallengeStage.levels", "1 set-ups for the 2 levels"},
        Fault{"ALevelWithoutItsBottleKind",
              [](json& s) {
                  Named(s, "Challenge")["id"] = "challenge";
                  Component(s, "Challenge")["levelSettings"] = {{{"noOfChallenges", 1}, {"levelBottle", 1}}};
                  s["objects"].push_back(json::parse(R"({"name": "Stage", "components": [{"type": "ChallengeStage",
                    "manager": "challenge", "levels": [{}], "bottleKinds": [{}]}]})"));
              },
              "Stage", "ChallengeStage.bottleKinds[0]", "levelBottle 1 is not an index into the 1 bottle kinds"},
        Fault{"ATickShort", [](json& s) { Component(s, "Challenge")["ticksUI"].erase(2); }, "Challenge",
              "ChallengeGameManager.ticksUI", "2 ticks for 3 places"},
        Fault{"ATickWithoutItsMark", [](json& s) { Named(s, "Tick 1").erase("children"); }, "Tick 1",
              "ChallengeGameManager.ticksUI[1]", "no child 0"},
        Fault{"ATickOverTheBalance",
              [](json& s) {
                  s["objects"].push_back(json::parse(R"({"name": "Hud", "components": [{"type": "Canvas"}],
                    "children": [{"name": "CoinsBox", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                      "anchorMax": [1, 1], "anchoredPosition": [-190, -52], "sizeDelta": [330, 60]}],
                      "children": [{"id": "coins", "name": "CoinsText", "components": [{"type": "RectTransform"},
                        {"type": "Text"}]}]}]})"));
                  Component(s, "Challenge")["coinsAmountText"] = "coins";
                  // 28 px past the box's left edge at 925.
                  Named(s, "Tick 2")["components"].push_back(json::parse(R"({"type": "RectTransform",
                    "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [285, -54], "sizeDelta": [56, 56]})"));
              },
              "Tick 2", "ChallengeGameManager.ticksUI[2]", "covers \"Hud/CoinsBox\" by 28 px"},
        Fault{"ALevelTileWithoutItsLock", [](json& s) { Named(s, "Tiles")["children"][0].erase("children"); },
              "Tiles/Tile 0", "LevelLockUnlock.levelContainer", "no child 0"},
        Fault{"MoreTilesThanLevels",
              [](json& s) {
                  for (int i = 1; i < 9; ++i) {
                      Named(s, "Tiles")["children"].push_back(
                          {{"name", "Tile " + std::to_string(i)}, {"children", json::array({{{"name", "Lock"}}})}});
                  }
              },
              "Tiles", "LevelLockUnlock.levelContainer", "9 tiles for 8 levels"},
        Fault{"ATutorialSwitchShort", [](json& s) { Component(s, "Tutorial")["transforms"]["transformsGO"].erase(3); },
              "Tutorial", "TutorialSwitchCam.transforms.transformsGO", "3 viewpoints; it switches through 4"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
