#pragma once
// A tutorial room in a test world, written from a few strings: the UI parent
// "Hud" (Other, SwitchCam, Coins, WatchAd, Large, in this order, each a screen
// rectangle that takes the pointer), the small overlay "Small", the six texts
// under "Texts", a "Tutorial" object, and whatever further objects a test adds.
// Pointer, physics, collider callbacks and touch controls are in the world.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "../decor/EventProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/detail/ColliderPointerEvents.h"
#include "engine/input/Pointer.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/services/TouchControls.h"
#include "game/core/Util.h"

namespace roomy_test {

inline const std::vector<std::string>& TutorialTexts() {
    static const std::vector<std::string> names = {"SwitchCamText", "WatchAddText",    "CoinsImgText",
                                                   "SwipeText",     "TapOnObjectText", "TapOnListText"};
    return names;
}

// A UI element at (x, y) from the bottom left, w by h pixels, taking the pointer.
inline nlohmann::json UiBox(const std::string& name, const std::string& id, int x, int y, int w, int h) {
    return {{"id", id},
            {"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {0, 0}},
               {"anchorMax", {0, 0}},
               {"pivot", {0, 0}},
               {"anchoredPosition", {x, y}},
               {"sizeDelta", {w, h}}},
              {{"type", "Image"}}}}};
}

// `extraObject`: one more root object, as JSON text; `tutorialFields`: fields
// added to the Tutorial component, as a JSON object's text.
inline std::string TutorialScene(const std::string& extraObject = "", const std::string& tutorialFields = "{}") {
    using nlohmann::json;
    json texts = json::array();
    for (const std::string& t : TutorialTexts()) texts.push_back({{"id", t}, {"name", t}});
    json hud = {{"name", "Hud"},
                {"components",
                 {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
                {"children",
                 {UiBox("Other", "other", 600, 300, 100, 100), UiBox("SwitchCam", "switch", 0, 600, 100, 100),
                  UiBox("Coins", "coins", 1100, 600, 100, 100), UiBox("WatchAd", "watch", 1100, 0, 100, 100),
                  UiBox("Large", "large", 0, 0, 1280, 720)}}};
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}}}},
                   {"children",
                    {hud, {{"id", "small"}, {"name", "Small"}}, {{"name", "Texts"}, {"children", texts}}}}};
    json tutorial = {{"type", "Tutorial"},
                     {"switchCamBtn", "switch"},
                     {"coinsImg", "coins"},
                     {"watchAddBtn", "watch"},
                     {"blackPanelSmall", "small"},
                     {"BlackPanelLarge", "large"},
                     {"switchCamText", "SwitchCamText"},
                     {"watchAddText", "WatchAddText"},
                     {"coinsImgText", "CoinsImgText"},
                     {"swipeText", "SwipeText"},
                     {"tapOnObjectText", "TapOnObjectText"},
                     {"tapOnListText", "TapOnListText"}};
    tutorial.update(json::parse(tutorialFields));
    json objects = {canvas,
                    {{"id", "tutorial"}, {"name", "Tutorial"}, {"components", {tutorial}}},
                    {{"id", "probe"}, {"name", "Probe"}, {"components", {{{"type", "DecorEventProbe"}}}}}};
    if (!extraObject.empty()) objects.push_back(json::parse(extraObject));
    return json{{"objects", objects}}.dump();
}

// A binding of a scene event to the probe, noting `what`.
inline std::string ProbeCall(const std::string& what) {
    return R"([{"target": "probe", "component": "DecorEventProbe", "method": "Hit", "arg": ")" + what + R"("}])";
}

class TutorialWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        for (engine::Subsystem* s : std::initializer_list<engine::Subsystem*>{&pointer, &touch, &physics, &events}) {
            world->AddSubsystem(s);
        }
        DecorEventProbe::Hits().clear();
        game::Util::isFirst = true;
        game::Util::isComingFromMain = true;
        game::Util::isComingFromDecor = false;
    }
    // Writes the scene as "Tutorial" (plus an empty "MainMenu"), loads it and runs its first frame.
    void Open(const std::string& sceneJson) {
        Scenes({{"Tutorial", sceneJson}, {"MainMenu", R"({"objects": []})"}});
        ASSERT_TRUE(world->LoadScene("Tutorial"));
        Frames(1);
    }
    engine::GameObject& Obj(const std::string& path) const {
        engine::GameObject* o = world->activeScene().FindByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Component(const std::string& path) const {
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw std::runtime_error(path + " lacks the component");
        return *c;
    }
    // The texts shown now, in the order of TutorialTexts().
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> shown;
        for (const std::string& t : TutorialTexts()) {
            if (Obj("Canvas/Texts/" + t).activeSelf()) shown.push_back(t);
        }
        return shown;
    }
    // The children of the UI parent, bottom first.
    std::vector<std::string> HudOrder() const {
        std::vector<std::string> names;
        for (const engine::Transform* c : Obj("Canvas/Hud").transform().children()) {
            names.push_back(c->gameObject().name);
        }
        return names;
    }

    engine::PointerState pointer;
    engine::TouchControls touch;
    engine::PhysicsSystem physics;
    engine::ColliderPointerEvents events;
};

}  // namespace roomy_test
