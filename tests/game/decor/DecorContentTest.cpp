// What the decor code assumes of its scenes, as the content checker holds it:
// the shipped decor scenes pass, and each fault planted in a sound fixture room
// is reported on its object and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DecorWorld.h"
#include "engine/core/World.h"
#include "engine/core/detail/BuildList.h"
#include "engine/core/detail/LoadContext.h"
#include "engine/core/detail/SceneFile.h"
#include "game/checks/ContentChecks.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/LevelManager.h"
#include "tests/game/checks/ContentProblems.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads each room straight from its JSON file and runs the content checks on the parsed scene,
// without playing it. Expectations inside the loop carry the room's name, so one run reports the
// problems of every room instead of stopping at the first.
TEST(DecorContentTest, EveryShippedDecorSceneHasOneControllerAndNoProblem) {
    ScopedScreenSize framed(1280, 720);  // the screen the rooms were laid out for
    const fs::path content = ROOMY_CONTENT_DIR;
    engine::World world;
    world.SetContentDir(content);
    engine::BuildList build;
    std::string error;
    // Fatal, unlike the later expectations: the loop asks the build list for each room's index,
    // and those answers mean nothing when the list did not load.
    ASSERT_TRUE(build.Load(content / "build.json", error)) << error;
    int checked = 0;
    const std::vector<std::string> rooms = {"Room 1", "Room 2", "Room 3", "Room 4", "Room 5",
                                            "Room 6", "Room 7", "Room 8", "Gamplay"};
    for (const std::string& name : rooms) {
        const fs::path file = content / "scenes" / (name + ".json");
        // A room may lack a file only while the build list leaves it out too, which a negative
        // index signals. A listed room without a file is a failure; an unlisted one is skipped
        // without counting as checked.
        if (!fs::exists(file)) {
            EXPECT_LT(build.IndexOf(name), 0) << "the build list names \"" << name << "\" but there is no " << file;
            continue;
        }
        // Counted before the read, so a room that fails to load still counts as found and is
        // reported by the handler below rather than by the final count.
        ++checked;
        try {
            // A room that has a file but no build entry is read with the negative index and
            // checked like the others.
            const auto scene = engine::ReadSceneFile(file, name, build.IndexOf(name), content / "prefabs");
            // The two controller types are alternatives, so their counts are added: one of either
            // gives 1, while none gives 0 and one of each gives 2, and both of those fail.
            EXPECT_EQ(game::AllComponents<game::GameStateManager>(*scene).size() +
                          game::AllComponents<game::LevelManager>(*scene).size(),
                      1u)
                << name;
            const auto problems = game::RunContentChecks(*scene);
            EXPECT_TRUE(problems.empty()) << name << ":" << Listed(problems);
        } catch (const engine::SceneLoadError& e) {
            // Turning the exception into a recorded failure keeps the loop going, so one
            // unreadable scene does not hide the state of the rooms after it.
            ADD_FAILURE() << name << " does not load: " << e.what();
        }
    }
    // Without this the test would pass with nothing checked if the content folder held none of the
    // named rooms and the build list named none of them.
    EXPECT_GE(checked, 1);
}

// Returns a reference into the scene, so an edit through it changes the scene itself. With several
// components of one type the first wins. An object without "components" gains a null entry there,
// which iterates as empty and leads to the throw.
json& ComponentOf(json& object, const std::string& type) {
    for (auto& c : object["components"]) {
        if (c["type"] == type) return c;
    }
    // Throwing makes a fault aimed at a component that is not there fail its test loudly, instead
    // of leaving the room unbroken.
    throw std::out_of_range(type);
}

// Works only on rooms built with GameStateManager; in a room with levelManager set, ComponentOf
// finds no such component and throws.
json& Level(json& s) { return ComponentOf(Named(s, "Controller"), "GameStateManager")["level"]; }
// Entry i holds decor object i's list panel and its buttons, in the order RoomScene pushed them.
// Several faults break exactly this agreement by erasing, swapping or adding entries.
json& Lists(json& s) { return ComponentOf(Named(s, "Locks"), "ListsLockUnlock")["list"]["objects"]; }
// Both numbers count from 0. The variation must exist: indexing a JSON array past its end through
// a non-const reference fills it with nulls, so a wrong number would add children rather than fail
// here.
json& Variation(json& s, int object, int variation) {
    return Named(s, "Object " + std::to_string(object))["children"][variation];
}
json& Room(json& s) { return Named(s, "Room"); }

// Carries no collider, so what it builds can hide a marker from view but has no box of its own to
// take a tap. Position and scale are relative to whichever parent the cube is pushed into.
json Cube(const std::string& name, json position, json scale) {
    return {{"name", name},
            {"position", position},
            {"scale", scale},
            {"components", json::array({{{"type", "MeshFilter"}, {"mesh", "cube"}}, {{"type", "MeshRenderer"}}})}};
}

// The single id becomes entry 0 of the switch's list, which is why faults using this helper expect
// "viewpoint 0" in the message. The id must belong to an object added to the same scene.
json SwitchTo(const std::string& id) {
    return {{"name", "Switch"},
            {"components", json::array({{{"type", "SwitchCam"}, {"transforms", {{"transformsGO", {id}}}}}})}};
}

// The test world's room made whole: a floor and back wall, pieces that draw and answer taps
// where their markers stand, lists that close, and a backdrop that closes them too.
json SoundRoom(const RoomSpec& spec = {}) {
    // RoomScene supplies bare objects with the references already wired. The steps below add what
    // the checks also want, so that a later edit is the one thing wrong with the room.
    json s = RoomScene(spec);
    // The closing call names its component by type, so it has to follow whichever controller
    // RoomScene put on the "Controller" object.
    const std::string controller = spec.levelManager ? "LevelManager" : "GameStateManager";
    // One call list shared by every CloseButton and by the backdrop, so both ways of closing reach
    // the same method on the same controller.
    const json close = json::array(
        {{{"target", "controller"}, {"component", controller}, {"method", "DisableAllUILists"}}});
    // The camera stands at z = 10 looking down -Z and the markers at z = 0, so a wall at z = -5
    // lies behind them and a floor at y = -2 below them; neither covers a marker.
    Room(s)["children"] = {Cube("Floor", {0, -2, 0}, {12, 0.2, 12}), Cube("Back Wall", {0, 2, -5}, {12, 8, 0.2})};
    for (int i = 0; i < spec.objects; ++i) {
        json& object = Named(s, "Object " + std::to_string(i));
        // Uses the markers' x spacing but sits one unit lower and one unit further from the main
        // camera. Object 2 stands at (3, -1, -1) and Marker 2 at (3, 0, 0). Variation positions
        // set by the faults are relative to this point.
        object["position"] = {3.0 * i - 3.0, -1.0, -1.0};
        for (json& model : object["children"]) {
            model["layer"] = 8;
            // The order matters to the faults, which erase by index: 0 is the mesh, 1 the
            // renderer, 2 the box and 3 the tap handler. The handler's index is the decor object's
            // number, shared by all its variations.
            model["components"] = json::array({{{"type", "MeshFilter"}, {"mesh", "cube"}},
                                               {{"type", "MeshRenderer"}},
                                               {{"type", "BoxCollider"}},
                                               {{"type", "ClickToUnhide"}, {"index", i}}});
        }
        // Appended after the variation buttons, so with the default three variations it is child
        // 3, the index AListThatDoesNotClose erases.
        Named(s, "List " + std::to_string(i))["children"].push_back(
            {{"name", "CloseButton"}, {"components", json::array({{{"type", "Button"}, {"onClick", close}}})}});
    }
    // A thin box wider than the floor, centred at the floor's height, so it lies under the markers
    // and not between them and the main camera.
    s["objects"].push_back({{"name", "Backdrop"},
                            {"position", {0, -2, 0}},
                            {"components", json::array({{{"type", "BoxCollider"}, {"size", {20, 0.1, 20}}},
                                                        {{"type", "BackdropTap"}, {"OnTap", close}}})}});
    return s;
}

// Serves both the plain test and the parameterised one. Only the latter may call GetParam, since a
// TEST_F has no parameter to give.
class DecorContentCheckTest : public DecorWorld, public ::testing::WithParamInterface<PlantedFault> {
protected:
    void SetUp() override {
        // Must come first: it creates the sounds and timelines folders that the files below are
        // written into.
        DecorWorld::SetUp();
        // These tests never call OpenRoom, which otherwise writes Cut.json, yet the room's
        // Director names that file.
        CutScene(1.0);
        fs::copy(fs::path(ROOMY_CONTENT_DIR) / "fonts", content / "fonts");
        // Plays the very clip RoomScene gives the controller as achivementSound. It stays unused
        // until the last fault points the Director at it; the sound rooms keep Cut.json, which has
        // no tracks.
        std::ofstream(content / "timelines" / "Loud.json") << R"({"duration": 2, "tracks": [{"kind": "audio",
            "clips": [{"start": 1, "clip": "sounds/achievement.wav"}]}]})";
    }
    std::vector<game::ContentProblem> Problems(const json& scene) { return ProblemsIn(scene, content / "prefabs"); }
};

// The baseline for the planted faults: a problem reported on an unbroken room would make it
// unclear what the edit caused. It covers both kinds of controller, while the faults are planted
// only in the GameStateManager room.
TEST_F(DecorContentCheckTest, TheSoundRoomsPass) {
    RoomSpec manager;
    manager.levelManager = true;
    for (const json& room : {SoundRoom(), SoundRoom(manager)}) {
        const auto problems = Problems(room);
        EXPECT_TRUE(problems.empty()) << Listed(problems);
    }
}

TEST_P(DecorContentCheckTest, ReportsThePlantedFault) {
    // Built anew for every parameter, so faults never add up from one case to the next.
    json scene = SoundRoom();
    GetParam().breakIt(scene);
    const auto problems = Problems(scene);
    EXPECT_TRUE(Reports(problems, GetParam())) << Listed(problems);
}

// Each entry gives the test's name, the edit, then the object, field and message text expected in
// the report. Names must be unique and free of spaces, because the generator at the end hands them
// to GoogleTest. Counts in the messages come from RoomSpec's defaults: erasing one of three lists
// leaves "2 lists for the 3 decor objects".
INSTANTIATE_TEST_SUITE_P(
    Rooms, DecorContentCheckTest,
    ::testing::Values(
        PlantedFault{"AButtonWithoutItsOverlay",
                     [](json& s) { Named(s, "List 1")["children"][2].erase("children"); }, "List 1/Button 2",
                     "ListsLockUnlock.list.objects[1].VariationPrefabsUIList[2]", "no child 0 for its lock overlay"},
        PlantedFault{"OneListShort", [](json& s) { Lists(s).erase(2); }, "Locks", "ListsLockUnlock.list.objects",
                     "2 lists for the 3 decor objects"},
        PlantedFault{"AButtonTooMany", [](json& s) { Lists(s)[0]["VariationPrefabsUIList"].push_back("btn0_0"); },
                     "Locks", "ListsLockUnlock.list.objects[0].VariationPrefabsUIList", "4 buttons for 3 variations"},
        PlantedFault{"AButtonMissing", [](json& s) { Lists(s)[0]["VariationPrefabsUIList"].erase(1); }, "Locks",
                     "ListsLockUnlock.list.objects[0].VariationPrefabsUIList", "2 buttons for 3 variations"},
        PlantedFault{"ListsInAnotherOrder", [](json& s) { std::swap(Lists(s)[0], Lists(s)[1]); }, "Locks",
                     "ListsLockUnlock.list.objects[0].parentUIList", "not decor object 0's list \"List 0\""},
        PlantedFault{"AButtonInAnotherList",
                     [](json& s) { Lists(s)[0]["VariationPrefabsUIList"][1] = "btn1_1"; }, "List 1/Button 1",
                     "ListsLockUnlock.list.objects[0].VariationPrefabsUIList[1]", "not inside decor object 0's list"},
        PlantedFault{"ADecorObjectWithoutItsList", [](json& s) { Level(s)["objects"][1].erase("UIList"); },
                     "Controller", "GameStateManager.level.objects[1].UIList", "no list panel"},
        PlantedFault{"AnEmptyVariation", [](json& s) { Level(s)["objects"][2]["VariationPrefabs"][1] = nullptr; },
                     "Controller", "GameStateManager.level.objects[2].VariationPrefabs[1]", "no variation"},
        PlantedFault{"MoreToPlaceThanThereAre", [](json& s) { Level(s)["noOfObjsInLevel"] = 4; }, "Controller",
                     "GameStateManager.level.noOfObjsInLevel", "4 to place is not within the 3 decor objects"},
        PlantedFault{"NoClosingShot", [](json& s) { Level(s).erase("cutScenes"); }, "Controller",
                     "GameStateManager.level.cutScenes", "no closing shot"},
        PlantedFault{"ARenderCameraWithoutACamera",
                     [](json& s) { Named(s, "Render Camera")["components"] = json::array(); }, "Controller",
                     "GameStateManager.renderCamera", "no object with a Camera"},
        PlantedFault{"AControllerWithoutItsAudioSource",
                     [](json& s) { Named(s, "Controller")["components"].erase(0); }, "Controller",
                     "GameStateManager", "no AudioSource"},
        PlantedFault{"TheControllerUntagged", [](json& s) { Named(s, "Controller").erase("tag"); },
                     "Controller", "tag", "tagged \"GameStateManager\""},
        PlantedFault{"ASecondController",
                     [](json& s) { AddCopy(s, "Controller", "Controller 2"); },
                     "Controller 2", "GameStateManager", "a second decor controller"},
        PlantedFault{"ASecondListsLockUnlock", [](json& s) { AddCopy(s, "Locks", "Locks 2"); }, "Locks 2",
                     "ListsLockUnlock", "a second ListsLockUnlock"},
        PlantedFault{"AMarkerWithAnotherIndex",
                     [](json& s) { ComponentOf(Named(s, "Marker 1"), "ClickToUnhide")["index"] = 2; },
                     "Marker 1", "GameStateManager.level.objects[1].clickableSprite", "ClickToUnhide with index 1"},
        PlantedFault{"APieceOffTheFurnitureLayer", [](json& s) { Variation(s, 1, 0).erase("layer"); },
                     "Object 1/Variation 0", "GameStateManager.level.objects[1].VariationPrefabs[0]",
                     "does not answer a tap as object 1"},
        PlantedFault{"APieceWithoutItsBox", [](json& s) { Variation(s, 2, 2)["components"].erase(2); },
                     "Object 2/Variation 2", "GameStateManager.level.objects[2].VariationPrefabs[2]",
                     "does not answer a tap as object 2"},
        PlantedFault{"APieceThatDrawsNothing", [](json& s) { Variation(s, 0, 0)["components"].erase(1); },
                     "Object 0/Variation 0", "GameStateManager.level.objects[0].VariationPrefabs[0]", "draws nothing"},
        PlantedFault{"APieceWhosePartsAreSwitchedOff",
                     [](json& s) {
                         json& piece = Variation(s, 2, 0);
                         json part = Cube("Seat", {0, 0, 0}, {1, 1, 1});
                         // The child has a mesh and a renderer of its own, so being switched off
                         // is the only reason it does not count as drawn.
                         part["active"] = false;
                         piece["children"] = json::array({part});
                         // The higher index goes first. Erasing 0 first would shift the rest down,
                         // and erasing 1 would then remove the BoxCollider and leave the renderer.
                         // The box and tap handler stay, so the piece still answers taps and
                         // merely draws nothing.
                         piece["components"].erase(1);
                         piece["components"].erase(0);
                     },
                     "Object 2/Variation 0", "GameStateManager.level.objects[2].VariationPrefabs[0]", "draws nothing"},
        PlantedFault{"MaterialsForMorePartsThanTheMeshHas",
                     [](json& s) {
                         // Component 1 is the MeshRenderer. Two empty materials are enough, since
                         // the count is compared with the cube's single part.
                         Variation(s, 0, 1)["components"][1]["materials"] = json::array({json::object(), json::object()});
                     },
                     "Object 0/Variation 1", "MeshRenderer.materials", "2 materials for the 1 part of \"cube\""},
        PlantedFault{"AListThatDoesNotClose",
                     [](json& s) { Named(s, "List 2")["children"].erase(3); }, "List 2",
                     "GameStateManager.level.objects[2].UIList", "no CloseButton calling GameStateManager.DisableAllUILists"},
        PlantedFault{"NoBackdropTap",
                     [](json& s) { ComponentOf(Named(s, "Backdrop"), "BackdropTap")["OnTap"] = json::array(); },
                     "Controller", "GameStateManager", "no BackdropTap closes the lists"},
        PlantedFault{"ASwitchWithoutViewpoints",
                     [](json& s) {
                         s["objects"].push_back({{"name", "Switch"}, {"components", json::array({{{"type", "SwitchCam"}}})}});
                     },
                     "Switch", "SwitchCam.transforms.transformsGO", "no viewpoint"},
        PlantedFault{"TwoMarkersSideBySide",
                     [](json& s) { Named(s, "Marker 1")["position"] = {-2.4, 0.3, 0.0}; }, "Marker 0",
                     "GameStateManager.level.objects", "overlaps \"Marker 1\" from the main camera's place"},
        PlantedFault{"AMarkerInFrontOfAnotherFromAViewpoint",
                     [](json& s) {
                         // Shares Marker 0's x of -3 and has no rotation, so like the main camera
                         // it looks down -Z, straight at that marker.
                         s["objects"].push_back({{"id", "side"}, {"name", "Side View"}, {"position", {-3.0, 0.0, 8.0}}});
                         s["objects"].push_back(SwitchTo("side"));
                         // Puts both markers on the side view's axis: from z = 8, Marker 0 is 8
                         // units away and Marker 1 is 12, directly behind it.
                         Named(s, "Marker 1")["position"] = {-3.0, 0.0, -4.0};
                     },
                     "Marker 0", "GameStateManager.level.objects", "overlaps \"Marker 1\" from viewpoint 0"},
        PlantedFault{"AMarkerAtThePicturesEdge",
                     [](json& s) { Named(s, "Marker 2")["position"] = {10.5, 0.0, 0.0}; }, "Marker 2",
                     "GameStateManager.level.objects[2].clickableSprite",
                     "not wholly in the picture from the main camera's place"},
        PlantedFault{"AMarkerBehindTheCamera",
                     [](json& s) { Named(s, "Marker 0")["position"] = {-3.0, 0.0, 12.0}; }, "Marker 0",
                     "GameStateManager.level.objects[0].clickableSprite",
                     "behind the camera from the main camera's place"},
        PlantedFault{"ATutorialViewpointFacingAway",
                     [](json& s) {
                         s["objects"].push_back({{"id", "front"}, {"name", "Front View"}, {"position", {0, 0, 10}}});
                         // Same place as the front view but turned half round, so it looks down +Z
                         // and the markers at z = 0 fall behind it.
                         s["objects"].push_back({{"id", "away"}, {"name", "Away View"}, {"position", {0, 0, 10}},
                                                 {"rotation", {0, 180, 0}}});
                         // The first three entries reuse the good view, so only the last one is at
                         // fault. Counting from 0 it is viewpoint 3, which shows that the check
                         // goes through the whole list.
                         s["objects"].push_back(
                             {{"name", "Tutorial Switch"},
                              {"components", json::array({{{"type", "TutorialSwitchCam"},
                                                           {"transforms",
                                                            {{"transformsGO", {"front", "front", "front", "away"}}}}}})}});
                     },
                     "Marker 0", "GameStateManager.level.objects[0].clickableSprite",
                     "behind the camera from viewpoint 3"},
        PlantedFault{"AMarkerTooSmallToTap",
                     [](json& s) { Named(s, "Marker 2")["scale"] = {0.2, 0.2, 0.2}; }, "Marker 2",
                     "GameStateManager.level.objects[2].clickableSprite",
                     "12 px across from the main camera's place, under the 36 px a tap needs"},
        PlantedFault{"AMarkerUnderTheHud",
                     [](json& s) {
                         // The banner's anchors span the full width at half the picture's height.
                         // Marker 1 at the origin is straight ahead of the main camera, so it
                         // appears in the middle, beneath the banner.
                         s["objects"].push_back(json::parse(R"({"name": "Hud", "components": [{"type": "Canvas"}],
                           "children": [{"name": "Banner", "components": [{"type": "RectTransform",
                             "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 80]}, {"type": "Image"}]}]})"));
                     },
                     "Marker 1", "GameStateManager.level.objects[1].clickableSprite",
                     "under \"Hud/Banner\" from the main camera's place, which takes the tap"},
        PlantedFault{"AMarkerWithoutItsBox", [](json& s) { Named(s, "Marker 1")["components"].erase(0); }, "Marker 1",
                     "GameStateManager.level.objects[1].clickableSprite",
                     "a tap on the marker's centre from the main camera's place lands on no collider"},
        PlantedFault{"AnInvisibleBoxBeforeAMarker",
                     [](json& s) {
                         // On the line from the camera at (0, 0, 10) to Marker 2 at (3, 0, 0): at
                         // z = 4 that line is 6/10 of the way along, so x = 1.8. With a collider
                         // and no renderer, the box takes the tap without hiding the marker.
                         s["objects"].push_back({{"name", "Glass"},
                                                 {"position", {1.8, 0, 4}},
                                                 {"components", json::array({{{"type", "BoxCollider"}}})}});
                     },
                     "Marker 2", "GameStateManager.level.objects[2].clickableSprite",
                     "a tap on the marker's centre from the main camera's place lands on \"Glass\""},
        PlantedFault{"AWallBeforeAMarker",
                     [](json& s) { Room(s)["children"].push_back(Cube("Screen", {1.8, 0, 4}, {1.5, 1.5, 0.2})); },
                     "Marker 2", "GameStateManager.level.objects[2].clickableSprite",
                     "hidden behind \"Room/Screen\" from the main camera's place"},
        PlantedFault{"APostBeforeAMarkerFromAViewpoint",
                     [](json& s) {
                         // From (8, 0, 8) looking at the origin; the post stands on the line to Marker 2 only.
                         s["objects"].push_back({{"id", "corner"}, {"name", "Corner View"},
                                                 {"position", {8.0, 0.0, 8.0}}, {"rotation", {0, 45, 0}}});
                         s["objects"].push_back(SwitchTo("corner"));
                         // The line from (8, 0, 8) to Marker 2 at (3, 0, 0) has covered 0.4 of its
                         // length at z = 4.8, giving x = 8 - 2 = 6. The line to Marker 1 passes x
                         // = 4.8 there, clear of the post's near side at 5.6.
                         Room(s)["children"].push_back(Cube("Post", {6, 0, 4.8}, {0.8, 3, 0.8}));
                     },
                     "Marker 2", "GameStateManager.level.objects[2].clickableSprite",
                     "hidden behind \"Room/Post\" from viewpoint 0"},
        PlantedFault{"APlacedPieceBeforeAnotherMarker",
                     [](json& s) { Variation(s, 0, 1)["position"] = {3.0, 1.0, 3.0}; }, "Marker 1",
                     "GameStateManager.level.objects[1].clickableSprite",
                     "hidden behind \"Object 0/Variation 1\" once that is placed from the main camera's place"},
        PlantedFault{"ABigBoxFillsTheView",
                     [](json& s) { Room(s)["children"].push_back(Cube("Crate", {0, 0, 6}, {5, 4, 1})); },
                     "Room/Crate", "GameStateManager.mainCamera",
                     "% of the picture from the main camera's place, nearer than the room's centre"},
        PlantedFault{"APlacedPieceFillsTheView",
                     [](json& s) {
                         // Relative to Object 1 at (0, -1, -1), so the piece lands at (0, 0, 6),
                         // four units before the main camera, where the previous fault puts its
                         // crate.
                         Variation(s, 1, 2)["position"] = {0.0, 1.0, 7.0};
                         Variation(s, 1, 2)["scale"] = {5, 4, 1};
                     },
                     "Object 1/Variation 2", "GameStateManager.mainCamera",
                     "% of the picture from the main camera's place, nearer than the room's centre"},
        PlantedFault{"APieceFillsTheClosingShot",
                     [](json& s) {
                         // Before the render camera at (0, 5, 10), above the main camera's picture.
                         Variation(s, 2, 0)["position"] = {-3.0, 6.0, 7.0};
                         // With Object 2 at (3, -1, -1) the piece ends up at (0, 5, 6), four units
                         // straight ahead of the render camera, the same distance and size as in
                         // the main camera's case.
                         Variation(s, 2, 0)["scale"] = {5, 4, 1};
                     },
                     "Object 2/Variation 0", "GameStateManager.renderCamera",
                     "% of the picture from the closing shot's camera, nearer than the room's centre"},
        PlantedFault{"ASlideWithoutBounds",
                     [](json& s) { Named(s, "Main Camera")["components"].push_back({{"type", "move_camera"}}); },
                     "Main Camera", "move_camera.minX", "the slide leaves the room"},
        PlantedFault{"AViewpointBeyondTheSlidesBounds",
                     [](json& s) {
                         // The main camera's own x of 0 lies within -1 to 1, so the bounds suit it
                         // and only the added viewpoint can fall outside them.
                         Named(s, "Main Camera")["components"].push_back(
                             {{"type", "move_camera"}, {"minX", -1.0}, {"maxX", 1.0}});
                         s["objects"].push_back({{"id", "side"}, {"name", "Side View"}, {"position", {-3.0, 0.0, 8.0}}});
                         // Naming the side view in a switch is what makes it a viewpoint; its x of
                         // -3 is below minX of -1.
                         s["objects"].push_back(SwitchTo("side"));
                     },
                     "Side View", "move_camera.minX", "lies outside the slide's bounds"},
        PlantedFault{"ASlideOnACameraFacingTheOtherWay",
                     [](json& s) {
                         // Both bounds are given and contain the camera's x of 0, which leaves the
                         // direction the camera faces as the fault to report.
                         Named(s, "Main Camera")["components"].push_back(
                             {{"type", "move_camera"}, {"minX", -1.0}, {"maxX", 1.0}});
                     },
                     "Main Camera", "move_camera", "the right arrow slides the view to the left"},
        PlantedFault{"TheClosingShotPlaysTheAchievementToo",
                     [](json& s) {
                         // Replaces Cut.json, so the closing shot's timeline and the controller's
                         // achivementSound now name the same file.
                         ComponentOf(Named(s, "Director"), "PlayableDirector")["playableAsset"] =
                             "timelines/Loud.json";
                     },
                     "Controller", "GameStateManager.achivementSound",
                     "\"timelines/Loud.json\" plays sounds/achievement.wav as well"}),
    [](const ::testing::TestParamInfo<PlantedFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
