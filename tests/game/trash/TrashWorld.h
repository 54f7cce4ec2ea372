#pragma once
// A trash scene in a test world, built from a few numbers per level, in the
// decor test world (pointer, physics, collider callbacks, headless audio) with
// touch controls added.
//
// Layout (names the tests look up), L the level index, i and b from 0:
//   Controller       tag "TrashGameStateManager", AudioSource, TrashGameStateManager
//   Main Camera      tag "MainCamera", at the origin looking down -Z
//   CompletePanel, PausePanel, MainPanel, BagsIns (inactive), Remaining, Caption, Coins (Text)
//   HandIcon (Image), ActionButton (Button), TooFar (inactive), Aim (PickableRaycast, hand
//                    40 px right of and 30 px below the icon's place)
//   Popup (inactive Text, size 30), Ring (inactive Image), Meter (inactive) with Fill,
//                    Feedback (PickFeedback on them)
//   HuntHint (inactive Text), Hunt (LastItemsHint on it, after 1 s without a pick)
//   CompletePanel/Stars (StarRow of Star 1..3), CompletePanel/TidyTime (Text),
//                    Rating (TidyRating on them, kParSeconds for every level)
//   every pickable's Model: a cube in kModelColor
//   Room L, Ins L    inactive
//   Trash L.i        tag "PickableItem", BoxCollider, PickableObject; model "Trash L.i/Model";
//                    at (1.5 i, 0, -2): Trash L.0 2 units ahead, Trash L.2 beyond reach
//   Bag L.b          tag "PickableBag", inactive, BoxCollider, PickableBag; model "Bag L.b/Model";
//                    at (1.5 b, -2, 2)
//   Item L.i         tag "PickableObject", BoxCollider, PickupItems, at (1.5 i, 0, 2)
//   Wall             a BoxCollider at (-2, 0, -1)
//   Probe            DecorEventProbe, the target of OnLevelComplete
//   Analytics        GoogleAnalytics, unless the scene is written without it
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../decor/DecorWorld.h"
#include "engine/services/TouchControls.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/trash/TrashGameStateManager.h"

namespace roomy_test {

// The colour of every pickable's model, which the aim lights.
inline const std::vector<float> kModelColor = {0.2f, 0.4f, 0.6f, 1.0f};

inline constexpr float kParSeconds = 10.0f;  // every level's, for its completion card's stars

struct TrashLevelSpec {
    int items = 6;
    int perBag = 3;
    int bags = 2;
    int toComplete = 6;
    int loose = 0;
    bool bagsPickable = true;  // the bags' isPickable and collider before the bags-out step
};

// sweepSeconds > 0: the scene has a player rig ("Player", looking down -Z from (0, 0, 3)) that
// the controller sweeps for that long before its completion panel.
inline nlohmann::json TrashScene(const std::vector<TrashLevelSpec>& levels, bool analytics = true,
                                 float sweepSeconds = 0.0f) {
    using nlohmann::json;
    json objects = json::array();
    json records = json::array();
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const TrashLevelSpec& spec = levels[l];
        const std::string L = std::to_string(l);
        json items = json::array(), bags = json::array();
        const auto pickable = [&](const std::string& name, const char* tag, json position, json component, bool active,
                                  bool colliderOn) {
            json o = {{"id", name},
                      {"name", name},
                      {"tag", tag},
                      {"active", active},
                      {"position", position},
                      {"components", json::array({{{"type", "BoxCollider"}, {"enabled", colliderOn}}, component})},
                      {"children",
                       json::array({{{"id", name + " model"},
                                     {"name", "Model"},
                                     {"components", json::array({{{"type", "MeshFilter"}, {"mesh", "cube"}},
                                                                 {{"type", "MeshRenderer"},
                                                                  {"material", {{"color", kModelColor}}}}})}}})}};
            objects.push_back(o);
        };
        for (int i = 0; i < spec.items; ++i) {
            const std::string name = "Trash " + L + "." + std::to_string(i);
            pickable(name, "PickableItem", {1.5 * i, 0, -2},
                     {{"type", "PickableObject"}, {"actualObjs", json::array({name + " model"})}}, true, true);
            items.push_back(name);
        }
        for (int b = 0; b < spec.bags; ++b) {
            const std::string name = "Bag " + L + "." + std::to_string(b);
            pickable(name, "PickableBag", {1.5 * b, -2, 2},
                     {{"type", "PickableBag"}, {"isPickable", spec.bagsPickable}, {"actualbag", name + " model"}},
                     false, spec.bagsPickable);
            bags.push_back(name);
        }
        for (int i = 0; i < spec.loose; ++i) {
            const std::string name = "Item " + L + "." + std::to_string(i);
            pickable(name, "PickableObject", {1.5 * i, 0, 2}, {{"type", "PickupItems"}}, true, true);
        }
        objects.push_back({{"id", "room" + L}, {"name", "Room " + L}, {"active", false}});
        objects.push_back({{"id", "ins" + L}, {"name", "Ins " + L}, {"active", false}});
        records.push_back({{"levelNum", static_cast<int>(l) + 1},
                           {"noOfObjsInLevel", spec.items + spec.loose},
                           {"noOfObjectsToComplete", spec.toComplete},
                           {"roomPrefab", "room" + L},
                           {"noOfObjectsPerBag", spec.perBag},
                           {"levelObjects", items},
                           {"trashBags", bags},
                           {"InsPanel", "ins" + L}});
    }
    objects.push_back({{"id", "controller"},
                       {"name", "Controller"},
                       {"tag", "TrashGameStateManager"},
                       {"components", json::array({{{"type", "AudioSource"}, {"playOnAwake", false}},
                                                   {{"type", "TrashGameStateManager"},
                                                    {"gameCompletePanel", "complete"},
                                                    {"gamePausePanel", "pause"},
                                                    {"mainPanel", "main"},
                                                    {"objectPickedSound", "sounds/pickup.wav"},
                                                    {"remainingItems", "remaining"},
                                                    {"coinsAmountText", "coins"},
                                                    {"BagsIns", "bagsins"},
                                                    {"remainingCaption", "caption"},
                                                    {"OnLevelComplete", json::array({{{"target", "probe"},
                                                                                      {"component", "DecorEventProbe"},
                                                                                      {"method", "Hit"},
                                                                                      {"arg", "OnLevelComplete"}}})},
                                                    {"closingSweepSeconds", sweepSeconds},
                                                    {"pickFeedback", "feedback"},
                                                    {"trashLevels", records}}})}});
    if (sweepSeconds > 0.0f) {
        objects.back()["components"][1]["playerRig"] = "player";
        objects.push_back(json::parse(R"({"id": "eye", "name": "Eye"})"));
        objects.push_back(json::parse(R"({"id": "player", "name": "Player", "position": [0, 0, 3],
          "components": [{"type": "FirstPersonRig", "cameraTransform": "eye", "actionButton": "action"}]})"));
    }
    const json more = json::parse(R"([
      {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"id": "complete", "name": "CompletePanel", "children": [
        {"id": "stars", "name": "Stars", "components": [{"type": "StarRow", "stars": ["star0", "star1", "star2"],
           "emptyColor": [0, 0, 0, 0.5]}], "children": [
          {"id": "star0", "name": "Star 1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
          {"id": "star1", "name": "Star 2", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
          {"id": "star2", "name": "Star 3", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"id": "tidytime", "name": "TidyTime", "components": [{"type": "Text"}]}]},
      {"id": "pause", "name": "PausePanel"},
      {"id": "main", "name": "MainPanel"},
      {"id": "bagsins", "name": "BagsIns", "active": false},
      {"id": "remaining", "name": "Remaining", "components": [{"type": "Text"}]},
      {"id": "caption", "name": "Caption", "components": [{"type": "Text"}]},
      {"id": "coins", "name": "Coins", "components": [{"type": "Text"}]},
      {"id": "icon", "name": "HandIcon", "components": [{"type": "RectTransform"},
         {"type": "Image", "sprite": "sprites/cross.png"}]},
      {"id": "action", "name": "ActionButton", "components": [{"type": "Button"}]},
      {"id": "toofar", "name": "TooFar", "active": false},
      {"id": "popup", "name": "Popup", "active": false, "components": [{"type": "RectTransform"},
         {"type": "Text", "fontSize": 30}]},
      {"id": "ring", "name": "Ring", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"id": "meter", "name": "Meter", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"id": "fill", "name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1]}]}]},
      {"id": "hunt", "name": "HuntHint", "active": false, "components": [{"type": "Text"}]},
      {"name": "Hunt", "components": [{"type": "LastItemsHint", "hint": "hunt", "trashController": "controller",
         "quietSeconds": 1}]},
      {"id": "feedback", "name": "Feedback", "components": [{"type": "PickFeedback", "popup": "popup",
         "bagTarget": "meter", "counterTarget": "meter", "bagMeter": "meter", "bagMeterFill": "fill",
         "popRing": "ring"}]},
      {"name": "Aim", "components": [{"type": "PickableRaycast", "handIcon": "icon", "actionButton": "action",
         "crosshair": "sprites/cross.png", "hand": "sprites/hand.png", "tooFarHint": "toofar",
         "handOffset": [40, -30, 0]}]},
      {"name": "Wall", "position": [-2, 0, -1], "components": [{"type": "BoxCollider"}]},
      {"id": "probe", "name": "Probe", "components": [{"type": "DecorEventProbe"}]}
    ])");
    for (const json& o : more) objects.push_back(o);
    objects.push_back(
        {{"name", "Rating"},
         {"components", json::array({{{"type", "TidyRating"},
                                      {"controller", "controller"},
                                      {"row", "stars"},
                                      {"timeText", "tidytime"},
                                      {"parSeconds", std::vector<float>(levels.size(), kParSeconds)}}})}});
    if (analytics)
        objects.push_back({{"name", "Analytics"}, {"components", json::array({{{"type", "GoogleAnalytics"}}})}});
    return {{"objects", objects}};
}

// The decor world's subsystems and look-ups, with touch controls and the trash scene's files.
class TrashWorld : public DecorWorld {
protected:
    void SetUp() override {
        DecorWorld::SetUp();
        world->AddSubsystem(&touch);
        const std::filesystem::path shipped(ROOMY_CONTENT_DIR);
        std::filesystem::create_directories(content / "sprites");
        std::filesystem::copy_file(shipped / "sounds" / "pickup.wav", content / "sounds" / "pickup.wav");
        std::filesystem::copy_file(shipped / "sprites" / "marker.png", content / "sprites" / "cross.png");
        std::filesystem::copy_file(shipped / "sprites" / "round.png", content / "sprites" / "hand.png");
    }

    // Writes the scene as "Garbage" (plus an empty "MainMenu"), opens `level` and runs its first frame.
    void Open(const std::vector<TrashLevelSpec>& levels, int level = 0, bool analytics = true,
              float sweepSeconds = 0.0f) {
        prefs.SetInt("CurrentlyActiveLevel", level);
        Scenes({{"Garbage", TrashScene(levels, analytics, sweepSeconds).dump()}, {"MainMenu", R"({"objects": []})"}});
        ASSERT_TRUE(world->LoadScene("Garbage"));
        Frames(1);
    }
    game::TrashGameStateManager& Gsm() const { return Controller<game::TrashGameStateManager>(); }

    engine::TouchControls touch;
};

}  // namespace roomy_test
