#pragma once
// A decor level in a test world: a room scene built from a few numbers (decor
// objects, variations, how many must be placed, the cut-scene's length), with
// pointer, physics, collider callbacks and a headless audio system in the world.
//
// Layout of the room scene (names the tests look up):
//   Controller          tag "GameStateManager" (or "Manager" for LevelManager), AudioSource
//   Main Camera         tag "MainCamera", at (0, 0, 10) looking down -Z
//   Render Camera       the cut-scene camera, active in the file
//   CompletePanel, PausePanel, MainPanel, Remaining (Text), Coins (Text)
//   Music               looping AudioSource playing on awake
//   Room (inactive), CutScenes, Director (PlayableDirector, timelines/Cut.json)
//   Marker i            BoxCollider + ClickToUnhide{index i}, at x = 3 i - 3, z = 0
//   List i/Button v/Lock  the variation buttons and their overlays (then Chosen and
//                       Confirm, both inactive)
//   Reward              Text, the controller's rewardText
//   Object i/Variation v  the inactive variation models
//   Locks               ListsLockUnlock over the buttons
//   Wall                a small BoxCollider up and to the right, behind the markers
//   Probe               DecorEventProbe, the target of the scene events
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "EventProbe.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/detail/ColliderPointerEvents.h"
#include "engine/input/Pointer.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"

namespace roomy_test {

struct RoomSpec {
    int objects = 3;
    int variations = 3;
    int toPlace = -1;  // noOfObjsInLevel; -1: every object
    int levelNum = 3;
    double cutSceneSeconds = 1.0;
    bool analytics = true;
    bool levelManager = false;       // LevelManager + GameManagerTemp instead of GameStateManager
    bool companion = true;           // with levelManager: the GameManagerTemp object
    bool decorController = true;     // without: no GameStateManager at all (a bare list scene)
    bool keepsLayout = false;        // the controller stores and restores the choices
};

inline nlohmann::json RoomScene(const RoomSpec& spec) {
    using nlohmann::json;
    json objects = json::array();
    const auto id = [](const std::string& base, int i, int v = -1) {
        return base + std::to_string(i) + (v >= 0 ? "_" + std::to_string(v) : "");
    };
    json level = {{"levelNum", spec.levelNum}, {"noOfObjsInLevel", spec.toPlace < 0 ? spec.objects : spec.toPlace},
                  {"noOfCamerasInLevel", 2},   {"roomPrefab", "room"},
                  {"cutScenes", "cuts"},       {"playableDirector", "director"},
                  {"objects", json::array()}};
    json lists = json::array();
    for (int i = 0; i < spec.objects; ++i) {
        json models = json::array(), buttons = json::array(), modelObjects = json::array(),
             buttonObjects = json::array();
        for (int v = 0; v < spec.variations; ++v) {
            models.push_back(id("var", i, v));
            buttons.push_back(id("btn", i, v));
            modelObjects.push_back(
                {{"id", id("var", i, v)}, {"name", "Variation " + std::to_string(v)}, {"active", false}});
            buttonObjects.push_back({{"id", id("btn", i, v)},
                                     {"name", "Button " + std::to_string(v)},
                                     {"children", json::array({{{"name", "Lock"}},
                                                               {{"name", "Chosen"}, {"active", false}},
                                                               {{"name", "Confirm"}, {"active", false}}})}});
        }
        json object = {{"isPlaced", false},
                       {"clickableSprite", id("marker", i)},
                       {"UIList", id("list", i)},
                       {"VariationPrefabs", models}};
        if (spec.levelManager) object["fieldMarker"] = id("marker", i);
        level["objects"].push_back(object);
        lists.push_back({{"parentUIList", id("list", i)}, {"VariationPrefabsUIList", buttons}});
        objects.push_back(
            {{"id", id("marker", i)},
             {"name", "Marker " + std::to_string(i)},
             {"position", {3.0 * i - 3.0, 0.0, 0.0}},
             {"components", json::array({{{"type", "BoxCollider"}}, {{"type", "ClickToUnhide"}, {"index", i}}})}});
        objects.push_back({{"id", id("list", i)}, {"name", "List " + std::to_string(i)}, {"children", buttonObjects}});
        objects.push_back({{"name", "Object " + std::to_string(i)}, {"children", modelObjects}});
    }

    json controller = {{"mainCamera", "maincam"},
                       {"renderCamera", "rendercam"},
                       {"remainingItems", "remaining"},
                       {"coinsAmountText", "coins"},
                       {"mainBGMusicAS", "music"},
                       {"achivementSound", "sounds/achievement.wav"},
                       {"buttonClickSound", "sounds/click.wav"},
                       {"level", level},
                       {"keepsLayout", spec.keepsLayout},
                       {"rewardText", "reward"}};
    if (spec.levelManager) {
        controller["type"] = "LevelManager";
        controller["OnInit"] = json::array(
            {{{"target", "probe"}, {"component", "DecorEventProbe"}, {"method", "Hit"}, {"arg", "OnInit"}}});
    } else {
        controller["type"] = "GameStateManager";
        controller["gameCompletePanel"] = "complete";
        controller["gamePausePanel"] = "pause";
        controller["mainPanel"] = "main";
        controller["OnLevelComplete"] = json::array(
            {{{"target", "probe"}, {"component", "DecorEventProbe"}, {"method", "Hit"}, {"arg", "OnLevelComplete"}}});
    }
    if (spec.decorController || spec.levelManager) {
        objects.push_back(
            {{"id", "controller"},
             {"name", "Controller"},
             {"tag", spec.levelManager ? "Manager" : "GameStateManager"},
             {"components", json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}, controller})}});
    }
    if (spec.levelManager && spec.companion) {
        const auto probeCall = [](const char* what) {
            return json::array(
                {{{"target", "probe"}, {"component", "DecorEventProbe"}, {"method", "Hit"}, {"arg", what}}});
        };
        objects.push_back({{"name", "Companion"},
                           {"tag", "GameManagerTemp"},
                           {"components", json::array({{{"type", "GameManagerTemp"},
                                                        {"mainCanvas", "canvas"},
                                                        {"OnNewLevelLoad", probeCall("OnNewLevelLoad")},
                                                        {"OnLevelComplete", probeCall("OnLevelComplete")}}})}});
        objects.push_back({{"id", "canvas"}, {"name", "Canvas"}, {"active", false}});
    }
    const json more = json::parse(R"([
      {"id": "maincam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, 10],
       "components": [{"type": "Camera"}]},
      {"id": "rendercam", "name": "Render Camera", "position": [0, 5, 10], "components": [{"type": "Camera"}]},
      {"id": "complete", "name": "CompletePanel"},
      {"id": "pause", "name": "PausePanel"},
      {"id": "main", "name": "MainPanel"},
      {"id": "remaining", "name": "Remaining", "components": [{"type": "Text"}]},
      {"id": "coins", "name": "Coins", "components": [{"type": "Text"}]},
      {"id": "reward", "name": "Reward", "components": [{"type": "Text"}]},
      {"id": "music", "name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/achievement.wav",
         "loop": true, "playOnAwake": true}]},
      {"id": "room", "name": "Room", "active": false},
      {"id": "cuts", "name": "CutScenes"},
      {"id": "director", "name": "Director", "components": [{"type": "PlayableDirector",
         "playableAsset": "timelines/Cut.json", "playOnAwake": false}]},
      {"id": "wall", "name": "Wall", "position": [8, 4, -5], "components": [{"type": "BoxCollider", "size": [2, 2, 1]}]},
      {"id": "probe", "name": "Probe", "components": [{"type": "DecorEventProbe"}]}
    ])");
    for (const json& o : more) objects.push_back(o);
    objects.push_back({{"name", "Locks"},
                       {"components", json::array({{{"type", "ListsLockUnlock"}, {"list", {{"objects", lists}}}}})}});
    if (spec.analytics)
        objects.push_back({{"name", "Analytics"}, {"components", json::array({{{"type", "GoogleAnalytics"}}})}});
    return {{"objects", objects}};
}

class DecorWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        for (engine::Subsystem* s : std::initializer_list<engine::Subsystem*>{&pointer, &physics, &events, &audio}) {
            world->AddSubsystem(s);
        }
        std::filesystem::create_directories(content / "sounds");
        std::filesystem::create_directories(content / "timelines");
        for (const char* sound : {"achievement.wav", "click.wav"}) {
            std::filesystem::copy_file(std::filesystem::path(ROOMY_CONTENT_DIR) / "sounds" / sound,
                                       content / "sounds" / sound);
        }
        DecorEventProbe::Hits().clear();
        game::Util::coinsAmount = 1000;
        game::Util::currentSelectedObjectIndex = 0;
        game::Util::isComingFromMain = true;
        game::Util::isComingFromDecor = false;
    }
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        GameWorld::TearDown();
    }

    void CutScene(double seconds) {
        std::ofstream(content / "timelines" / "Cut.json")
            << nlohmann::json{{"duration", seconds}, {"tracks", nlohmann::json::array()}}.dump();
    }
    // Writes the room as `name` (plus an empty "MainMenu"), loads it and runs its first frame.
    void OpenRoom(const RoomSpec& spec, const std::string& name = "Room 1") {
        CutScene(spec.cutSceneSeconds);
        Scenes({{name, RoomScene(spec).dump()}, {"MainMenu", R"({"objects": []})"}});
        ASSERT_TRUE(world->LoadScene(name));
        Frames(1);
    }
    engine::GameObject* Obj(const std::string& path) const {
        engine::GameObject* o = world->activeScene().FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Shown(const std::string& path) const { return Obj(path)->activeSelf(); }
    std::string TextOf(const std::string& path) const { return Obj(path)->GetComponent<engine::Text>()->text; }
    template <class T>
    T& Controller() const {
        return *Obj("Controller")->GetComponent<T>();
    }
    int Stored(const std::string& key, int fallback = -99) const { return prefs.GetInt(key, fallback); }
    // The log's lines since the test began, oldest first.
    std::vector<std::string> LogSince() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : engine::Log::Lines()) {
            if (line.sequence >= logStart) lines.push_back(line.text);
        }
        return lines;
    }
    // The line written right after the last line equal to `text`; empty when there is none.
    std::string LineAfter(const std::string& text) const {
        const std::vector<std::string> lines = LogSince();
        for (std::size_t i = lines.size(); i-- > 0;) {
            if (lines[i] == text) return i + 1 < lines.size() ? lines[i + 1] : std::string();
        }
        return {};
    }
    // A component's registered state, as scripts read it.
    static nlohmann::json StateOf(const engine::Component& c, const char* field) {
        const engine::FieldInfo* info = c.type().FindField(field);
        EXPECT_NE(info, nullptr) << field;
        return info ? info->write(static_cast<const void*>(&c)) : nlohmann::json();
    }
    engine::PointerState pointer;
    engine::PhysicsSystem physics;
    engine::ColliderPointerEvents events;
    engine::AudioSystem audio{true};
};

}  // namespace roomy_test
