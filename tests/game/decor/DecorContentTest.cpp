// What the decor code assumes of its scenes, checked on the shipped decor
// scenes (whichever exist) and shown to catch faults on fixture rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

#include "DecorWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/core/detail/BuildList.h"
#include "engine/core/detail/LoadContext.h"
#include "engine/core/detail/SceneFile.h"
#include "game/checks/ContentChecks.h"
#include "game/checks/MarkerCircles.h"
#include "game/decor/BackdropTap.h"
#include "game/decor/ClickToUnhide.h"
#include "game/decor/GameManagerTemp.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/LevelManager.h"
#include "game/decor/ListsLockUnlock.h"
#include "game/decor/SwitchCam.h"
#include "game/decor/move_camera.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> DecorSceneNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 8; ++i) names.push_back("Room " + std::to_string(i));
    names.push_back("Gamplay");
    return names;
}

template <class T>
std::vector<T*> All(const engine::Scene& scene) {
    return game::AllComponents<T>(scene);
}

bool HasCamera(const engine::Ref<engine::GameObject>& o) { return o && o->GetComponent<engine::Camera>(); }

// The level record's side: cameras, cut-scene, counts, markers.
template <class Level>
void CheckLevel(const Level& level, const engine::Ref<engine::GameObject>& mainCamera,
                const engine::Ref<engine::GameObject>& renderCamera, bool markersAddressThisController,
                std::vector<std::string>& problems) {
    if (!HasCamera(mainCamera)) problems.push_back("mainCamera has no Camera");
    if (!HasCamera(renderCamera)) problems.push_back("renderCamera has no Camera");
    if (!level.roomPrefab || !level.cutScenes || !level.playableDirector) {
        problems.push_back("roomPrefab, cutScenes and playableDirector must all be set");
    }
    if (level.noOfObjsInLevel < 1 || level.noOfObjsInLevel > static_cast<int>(level.objects.size())) {
        problems.push_back("noOfObjsInLevel " + std::to_string(level.noOfObjsInLevel) + " is not within the " +
                           std::to_string(level.objects.size()) + " objects");
    }
    for (std::size_t i = 0; i < level.objects.size(); ++i) {
        const auto& o = level.objects[i];
        const std::string at = "objects[" + std::to_string(i) + "]";
        if (!o.UIList || !o.clickableSprite) problems.push_back(at + " needs its UIList and clickableSprite");
        if (o.VariationPrefabs.empty()) problems.push_back(at + " has no variations");
        for (const auto& model : o.VariationPrefabs) {
            if (!model) problems.push_back(at + " has an empty variation");
        }
        if (markersAddressThisController && o.clickableSprite) {
            const auto* marker = o.clickableSprite->template GetComponent<game::ClickToUnhide>();
            if (!marker || marker->index != static_cast<int>(i)) {
                problems.push_back(at + ": its marker carries no ClickToUnhide with index " + std::to_string(i));
            }
        }
    }
}

// The variation buttons against the decor objects: same length and order.
template <class Level>
void CheckButtons(const Level& level, const game::ListsLockUnlock& locks, std::vector<std::string>& problems) {
    const auto& lists = locks.list.objects;
    if (lists.size() != level.objects.size()) {
        problems.push_back("UILists.objects has " + std::to_string(lists.size()) + " entries for " +
                           std::to_string(level.objects.size()) + " decor objects");
        return;
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const std::string at = "UILists.objects[" + std::to_string(i) + "]";
        const auto& buttons = lists[i].VariationPrefabsUIList;
        if (buttons.size() != level.objects[i].VariationPrefabs.size()) {
            problems.push_back(at + " has " + std::to_string(buttons.size()) + " buttons for " +
                               std::to_string(level.objects[i].VariationPrefabs.size()) + " variations");
        }
        if (lists[i].parentUIList && level.objects[i].UIList && !(lists[i].parentUIList == level.objects[i].UIList)) {
            problems.push_back(at + " names another list panel than decor object " + std::to_string(i));
        }
        for (std::size_t v = 0; v < buttons.size(); ++v) {
            if (!buttons[v] || buttons[v]->transform().childCount() == 0) {
                problems.push_back(at + ".VariationPrefabsUIList[" + std::to_string(v) +
                                   "] has no lock overlay child");
            } else if (level.objects[i].UIList &&
                       !buttons[v]->transform().IsChildOf(level.objects[i].UIList->transform())) {
                problems.push_back(at + ".VariationPrefabsUIList[" + std::to_string(v) +
                                   "] is not inside decor object " + std::to_string(i) + "'s list");
            }
        }
    }
}

// Each marker's tap circle on the screen, from the main camera placed at every viewpoint
// (its own place first): two circles that overlap send a tap to the wrong list.
template <class Level>
void CheckMarkerOverlap(const Level& level, const engine::Ref<engine::GameObject>& mainCamera,
                        const std::vector<engine::Transform*>& viewpoints, std::vector<std::string>& problems) {
    if (!HasCamera(mainCamera)) return;
    std::vector<const engine::GameObject*> markers;
    for (const auto& o : level.objects) {
        if (o.clickableSprite) markers.push_back(o.clickableSprite.get());
    }
    const std::vector<const engine::Transform*> places(viewpoints.begin(), viewpoints.end());
    for (const game::MarkerView& view : game::MarkerViews(markers, *mainCamera, places)) {
        const auto& circles = view.circles;
        // From where the room opens every marker must show whole, or the player may never find it.
        if (view.home) {
            for (const game::MarkerCircle& c : circles) {
                if (c.centre.x < c.radius || c.centre.y < c.radius ||
                    c.centre.x > static_cast<float>(engine::Screen::width) - c.radius ||
                    c.centre.y > static_cast<float>(engine::Screen::height) - c.radius) {
                    problems.push_back("\"" + c.marker->name + "\" is not wholly on the screen from " + view.name);
                }
            }
        }
        for (std::size_t a = 0; a < circles.size(); ++a) {
            for (std::size_t b = a + 1; b < circles.size(); ++b) {
                const float overlap = game::Overlap(circles[a], circles[b]);
                if (overlap > 0.0f) {
                    problems.push_back("\"" + circles[a].marker->name + "\" and \"" + circles[b].marker->name +
                                       "\" overlap from " + view.name + " by " +
                                       std::to_string(static_cast<int>(overlap)) + " px");
                }
            }
        }
    }
}

// The controller plays the achievement at the end; the closing timeline must not play it as well.
template <class Level>
void CheckAchievementOnce(const Level& level, const engine::AudioClipRef& achievement,
                          std::vector<std::string>& problems) {
    if (!level.playableDirector || achievement.path().empty()) return;
    auto* director = level.playableDirector->template GetComponent<engine::PlayableDirector>();
    const engine::TimelineAsset* timeline = director ? director->asset() : nullptr;
    if (!timeline) return;
    for (const engine::TimelineTrack& track : timeline->tracks) {
        for (const engine::AudioCue& cue : track.cues) {
            if (cue.clip.path() == achievement.path()) {
                problems.push_back(director->playableAsset + " plays " + achievement.path() +
                                   ", which the controller plays at the end too");
            }
        }
    }
}

std::vector<std::string> DecorSceneProblems(const engine::Scene& scene) {
    std::vector<std::string> problems;
    const auto states = All<game::GameStateManager>(scene);
    const auto managers = All<game::LevelManager>(scene);
    const auto locks = All<game::ListsLockUnlock>(scene);
    if (states.size() + managers.size() != 1) {
        problems.push_back("a decor scene needs exactly one decor controller, found " +
                           std::to_string(states.size() + managers.size()));
        return problems;
    }
    if (locks.size() > 1) problems.push_back("more than one ListsLockUnlock");
    if (!states.empty()) {
        const game::GameStateManager& c = *states.front();
        if (!c.gameObject().CompareTag("GameStateManager"))
            problems.push_back("the controller is not tagged GameStateManager");
        if (!c.GetComponent<engine::AudioSource>()) problems.push_back("the controller's object has no AudioSource");
        CheckLevel(c.level, c.mainCamera, c.renderCamera, true, problems);
        if (!locks.empty()) CheckButtons(c.level, *locks.front(), problems);
    } else {
        const game::LevelManager& c = *managers.front();
        if (!c.GetComponent<engine::AudioSource>()) problems.push_back("the controller's object has no AudioSource");
        bool companion = false;
        for (const auto* m : All<game::GameManagerTemp>(scene))
            companion |= m->gameObject().CompareTag("GameManagerTemp");
        if (!companion) problems.push_back("no GameManagerTemp on an object tagged GameManagerTemp");
        CheckLevel(c.level, c.mainCamera, c.renderCamera, false, problems);
        if (!locks.empty()) CheckButtons(c.level, *locks.front(), problems);
    }
    std::vector<engine::Transform*> viewpoints;
    for (const auto* s : All<game::SwitchCam>(scene)) {
        if (s->transforms.transformsGO.empty()) problems.push_back("a SwitchCam without a viewpoint");
        for (const auto& t : s->transforms.transformsGO) {
            if (!t) problems.push_back("a SwitchCam with an empty viewpoint");
            else viewpoints.push_back(t.get());
        }
    }
    // An unbounded slide leaves the room through its wall under a held arrow key.
    for (const auto* slide : All<game::move_camera>(scene)) {
        if (slide->minX == std::numeric_limits<float>::lowest() || slide->maxX == std::numeric_limits<float>::max()) {
            problems.push_back("a move_camera without minX and maxX slides out of the room");
            continue;
        }
        for (const engine::Transform* v : viewpoints) {
            const float x = v->position().x;
            if (x < slide->minX || x > slide->maxX)
                problems.push_back("a viewpoint at x " + std::to_string(x) + " lies outside the slide's bounds");
        }
        // The right arrow moves the object along -x: on a camera that must be the view's right.
        const engine::Transform& t = slide->gameObject().transform();
        if (slide->gameObject().GetComponent<engine::Camera>() && glm::dot(t.right(), glm::vec3(-1, 0, 0)) <= 0.0f)
            problems.push_back("the right arrow slides the view to the left");
    }
    if (!states.empty()) {
        CheckMarkerOverlap(states.front()->level, states.front()->mainCamera, viewpoints, problems);
        CheckAchievementOnce(states.front()->level, states.front()->achivementSound, problems);
    } else {
        CheckMarkerOverlap(managers.front()->level, managers.front()->mainCamera, viewpoints, problems);
        CheckAchievementOnce(managers.front()->level, managers.front()->achivementSound, problems);
    }
    return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST(DecorContentTest, EveryShippedDecorSceneHoldsWhatTheDecorCodeAssumes) {
    ScopedScreenSize framed(1280, 720);  // the screen the rooms were laid out for
    const fs::path content = ROOMY_CONTENT_DIR;
    engine::World world;
    world.SetContentDir(content);
    engine::BuildList build;
    std::string error;
    ASSERT_TRUE(build.Load(content / "build.json", error)) << error;

    int listed = 0, checked = 0;
    for (const std::string& name : DecorSceneNames()) {
        const fs::path file = content / "scenes" / (name + ".json");
        const bool inBuild = build.IndexOf(name) >= 0;
        listed += inBuild;
        if (!fs::exists(file)) {
            EXPECT_FALSE(inBuild) << "the build list names \"" << name << "\" but there is no " << file;
            continue;
        }
        ++checked;
        try {
            const auto scene = engine::ReadSceneFile(file, name, build.IndexOf(name), content / "prefabs");
            const std::vector<std::string> problems = DecorSceneProblems(*scene);
            EXPECT_TRUE(problems.empty()) << name << ":" << Joined(problems);
        } catch (const engine::SceneLoadError& e) {
            ADD_FAILURE() << name << " does not load: " << e.what();
        }
    }
    if (listed > 0) {
        EXPECT_GE(checked, 1);
    }
}

// What a kept layout needs of each shipped room: every piece answers a tap on the furniture
// layer with its own object index, every list has a close button and a backdrop closes it.
template <class Level>
void CheckPiecesAndLists(const Level& level, const std::string& manager, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < level.objects.size(); ++i) {
        const auto& o = level.objects[i];
        const std::string at = "objects[" + std::to_string(i) + "]";
        for (const auto& model : o.VariationPrefabs) {
            if (!model) continue;
            const auto* tap = model->template GetComponent<game::ClickToUnhide>();
            if (!model->template GetComponent<engine::BoxCollider>() || !tap || tap->index != static_cast<int>(i) ||
                model->layer != game::ClickToUnhide::kFurnitureLayer) {
                problems.push_back(at + ": \"" + model->name + "\" does not answer a tap as object " +
                                   std::to_string(i) + " on the furniture layer");
            }
        }
        engine::Transform* close = o.UIList ? o.UIList->transform().Find("CloseButton") : nullptr;
        const auto* button = close ? close->gameObject().template GetComponent<engine::Button>() : nullptr;
        const bool closes = button && std::any_of(button->onClick.calls.begin(), button->onClick.calls.end(),
                                                  [&](const engine::SceneEventCall& c) {
                                                      return c.component == manager && c.method == "DisableAllUILists";
                                                  });
        if (!closes)
            problems.push_back(at + ": its list has no CloseButton calling " + manager + ".DisableAllUILists");
    }
}

TEST(DecorContentTest, EveryShippedRoomsPiecesAnswerTapsAndItsListsClose) {
    const fs::path content = ROOMY_CONTENT_DIR;
    engine::World world;  // the scenes' textures are read from its content folder
    world.SetContentDir(content);
    engine::BuildList build;
    std::string error;
    ASSERT_TRUE(build.Load(content / "build.json", error)) << error;
    int checked = 0;
    for (const std::string& name : DecorSceneNames()) {
        const fs::path file = content / "scenes" / (name + ".json");
        if (!fs::exists(file)) continue;
        const auto scene = engine::ReadSceneFile(file, name, build.IndexOf(name), content / "prefabs");
        std::vector<std::string> problems;
        for (const auto* c : All<game::GameStateManager>(*scene))
            CheckPiecesAndLists(c->level, "GameStateManager", problems);
        for (const auto* c : All<game::LevelManager>(*scene)) CheckPiecesAndLists(c->level, "LevelManager", problems);
        bool backdrop = false;
        for (const auto* tap : All<game::BackdropTap>(*scene)) backdrop |= !tap->OnTap.calls.empty();
        if (!backdrop) problems.push_back("no BackdropTap closes the lists");
        EXPECT_TRUE(problems.empty()) << name << ":" << Joined(problems);
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

// The same check on fixture rooms: the sound one passes, each broken one is caught.
struct BrokenRoom {
    const char* name;
    void (*breakIt)(nlohmann::json& scene);
    const char* expected;  // a piece of the problem reported
};
void PrintTo(const BrokenRoom& c, std::ostream* os) { *os << c.name; }

nlohmann::json& ObjectNamed(nlohmann::json& scene, const std::string& name) {
    for (auto& o : scene["objects"]) {
        if (o["name"] == name) return o;
    }
    throw std::out_of_range(name);
}

nlohmann::json& ComponentOf(nlohmann::json& object, const std::string& type) {
    for (auto& c : object["components"]) {
        if (c["type"] == type) return c;
    }
    throw std::out_of_range(type);
}

class DecorContentCheckTest : public DecorWorld, public ::testing::WithParamInterface<BrokenRoom> {
protected:
    void SetUp() override {
        DecorWorld::SetUp();
        CutScene(1.0);
        std::ofstream(content / "timelines" / "Loud.json") << R"({"duration": 2, "tracks": [{"kind": "audio",
            "clips": [{"start": 1, "clip": "sounds/achievement.wav"}]}]})";
    }
    std::vector<std::string> ProblemsOf(const nlohmann::json& sceneJson) {
        const auto scene = engine::ReadSceneJson(sceneJson, "fixture.json", "Fixture", 0, content / "prefabs");
        return DecorSceneProblems(*scene);
    }
};

TEST_F(DecorContentCheckTest, TheFixtureRoomsPass) {
    EXPECT_TRUE(ProblemsOf(RoomScene({})).empty()) << Joined(ProblemsOf(RoomScene({})));
    RoomSpec manager;
    manager.levelManager = true;
    EXPECT_TRUE(ProblemsOf(RoomScene(manager)).empty()) << Joined(ProblemsOf(RoomScene(manager)));
}

TEST_P(DecorContentCheckTest, EachBrokenRoomIsCaught) {
    nlohmann::json scene = RoomScene({});
    GetParam().breakIt(scene);
    const std::vector<std::string> problems = ProblemsOf(scene);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(Joined(problems).find(GetParam().expected), std::string::npos) << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, DecorContentCheckTest,
    ::testing::Values(
        BrokenRoom{"AButtonWithoutItsOverlay",
                   [](nlohmann::json& s) { ObjectNamed(s, "List 1")["children"][2].erase("children"); },
                   "has no lock overlay child"},
        BrokenRoom{"OneListEntryShort",
                   [](nlohmann::json& s) {
                       ComponentOf(ObjectNamed(s, "Locks"), "ListsLockUnlock")["list"]["objects"].erase(2);
                   },
                   "2 entries for 3 decor objects"},
        BrokenRoom{"ListsInAnotherOrder",
                   [](nlohmann::json& s) {
                       auto& lists = ComponentOf(ObjectNamed(s, "Locks"), "ListsLockUnlock")["list"]["objects"];
                       std::swap(lists[0], lists[1]);
                   },
                   "another list panel"},
        BrokenRoom{"AButtonMissing",
                   [](nlohmann::json& s) {
                       ComponentOf(ObjectNamed(s, "Locks"),
                                   "ListsLockUnlock")["list"]["objects"][0]["VariationPrefabsUIList"]
                           .erase(1);
                   },
                   "2 buttons for 3 variations"},
        BrokenRoom{"MoreToPlaceThanThereAre",
                   [](nlohmann::json& s) {
                       ComponentOf(ObjectNamed(s, "Controller"), "GameStateManager")["level"]["noOfObjsInLevel"] = 4;
                   },
                   "noOfObjsInLevel 4"},
        BrokenRoom{"AMarkerWithAnotherIndex",
                   [](nlohmann::json& s) { ComponentOf(ObjectNamed(s, "Marker 1"), "ClickToUnhide")["index"] = 2; },
                   "objects[1]: its marker"},
        BrokenRoom{"ASwitchWithoutViewpoints",
                   [](nlohmann::json& s) {
                       s["objects"].push_back(
                           {{"name", "Switch"}, {"components", nlohmann::json::array({{{"type", "SwitchCam"}}})}});
                   },
                   "without a viewpoint"},
        BrokenRoom{"TwoMarkersSideBySide",
                   [](nlohmann::json& s) {
                       ObjectNamed(s, "Marker 1")["position"] = {-2.4, 0.3, 0.0};
                   },
                   "\"Marker 0\" and \"Marker 1\" overlap from the main camera's place"},
        BrokenRoom{"AMarkerInFrontOfAnotherFromAViewpoint",
                   [](nlohmann::json& s) {
                       s["objects"].push_back({{"id", "side"}, {"name", "Side View"}, {"position", {-3.0, 0.0, 8.0}}});
                       s["objects"].push_back(
                           {{"name", "Switch"},
                            {"components", nlohmann::json::array({{{"type", "SwitchCam"},
                                                                   {"transforms", {{"transformsGO", {"side"}}}}}})}});
                       ObjectNamed(s, "Marker 1")["position"] = {-3.0, 0.0, -6.0};
                   },
                   "overlap from viewpoint 0"},
        BrokenRoom{"AMarkerAtTheScreensEdge",
                   [](nlohmann::json& s) {
                       ObjectNamed(s, "Marker 2")["position"] = {10.5, 0.0, 0.0};
                   },
                   "\"Marker 2\" is not wholly on the screen from the main camera's place"},
        BrokenRoom{"ASlideWithoutBounds",
                   [](nlohmann::json& s) {
                       ObjectNamed(s, "Main Camera")["components"].push_back({{"type", "move_camera"}});
                   },
                   "a move_camera without minX and maxX"},
        BrokenRoom{"AViewpointBeyondTheSlidesBounds",
                   [](nlohmann::json& s) {
                       ObjectNamed(s, "Main Camera")["components"].push_back(
                           {{"type", "move_camera"}, {"minX", -1.0}, {"maxX", 1.0}});
                       s["objects"].push_back({{"id", "side"}, {"name", "Side View"}, {"position", {-3.0, 0.0, 8.0}}});
                       s["objects"].push_back(
                           {{"name", "Switch"},
                            {"components", nlohmann::json::array({{{"type", "SwitchCam"},
                                                                   {"transforms", {{"transformsGO", {"side"}}}}}})}});
                   },
                   "lies outside the slide's bounds"},
        BrokenRoom{"ASlideOnACameraFacingTheOtherWay",
                   [](nlohmann::json& s) {
                       ObjectNamed(s, "Main Camera")["components"].push_back(
                           {{"type", "move_camera"}, {"minX", -1.0}, {"maxX", 1.0}});
                   },
                   "the right arrow slides the view to the left"},
        BrokenRoom{"TheClosingShotPlaysTheAchievementToo",
                   [](nlohmann::json& s) {
                       ComponentOf(ObjectNamed(s, "Director"),
                                   "PlayableDirector")["playableAsset"] = "timelines/Loud.json";
                   },
                   "timelines/Loud.json plays sounds/achievement.wav"}),
    [](const ::testing::TestParamInfo<BrokenRoom>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
