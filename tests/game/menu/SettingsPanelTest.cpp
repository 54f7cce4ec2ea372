// The settings card: volume steps and their ends, the window sizes it cycles
// through, and the keyboard it takes from the scene below (the shipped card's
// whole round, Start over included, is played by tests/scripts/settings_remembered).
#include <gtest/gtest.h>

#include <string>

#include "../GameWorld.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Transform.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/SettingsPanel.h"

namespace roomy_test {
namespace {

using game::SettingsPanel;

std::string ButtonEntry(const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Button"}]})";
}

// The card's pages and labels, with its buttons where SettingsPanel looks for them.
std::string PanelScene() {
    return std::string(R"({"objects": [
  {"name": "Settings", "active": false, "components": [{"type": "SettingsPanel", "settingsPage": "page",
     "keysPage": "keys", "confirmPage": "confirm", "musicVolumeText": "music", "soundVolumeText": "sound",
     "muteText": "mute", "fullScreenText": "full", "windowSizeText": "size"}],
   "children": [{"name": "Card", "children": [
     {"id": "page", "name": "SettingsPage", "children": [
       {"name": "MusicRow", "children": [)") +
           ButtonEntry("Down") + "," + ButtonEntry("Up") + R"(]},
       {"name": "SoundRow", "children": [)" +
           ButtonEntry("Down") + "," + ButtonEntry("Up") + "]}," + ButtonEntry("MuteButton") + "," +
           ButtonEntry("FullScreenButton") + "," + ButtonEntry("WindowSizeButton") + "," + ButtonEntry("KeysButton") +
           "," + ButtonEntry("StartOverButton") + "," + ButtonEntry("CloseButton") +
           R"(,
       {"id": "music", "name": "MusicValue", "components": [{"type": "Text"}]},
       {"id": "sound", "name": "SoundValue", "components": [{"type": "Text"}]},
       {"id": "mute", "name": "MuteText", "components": [{"type": "Text"}]},
       {"id": "full", "name": "FullText", "components": [{"type": "Text"}]},
       {"id": "size", "name": "SizeText", "components": [{"type": "Text"}]}]},
     {"id": "keys", "name": "KeysPage", "children": [)" +
           ButtonEntry("BackButton") + R"(]},
     {"id": "confirm", "name": "ConfirmPage", "children": [)" +
           ButtonEntry("ConfirmStartOverButton") + "," + ButtonEntry("CancelButton") + R"(]}]}]}
]})";
}

class SettingsPanelTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Scenes({{"Panel", PanelScene()}, {"MainMenu", R"({"objects": []})"}});
        ASSERT_TRUE(world->LoadScene("Panel"));
        Frames(1);
        ASSERT_EQ(Errors(), 0u);  // every button the card wires is found
        Object("Settings")->SetActive(true);
        Frames(1);
    }
    engine::GameObject* Object(const std::string& path) { return world->activeScene().FindByPath(path); }
    SettingsPanel& Panel() { return *Object("Settings")->GetComponent<SettingsPanel>(); }
    void Click(const std::string& path) {
        Object("Settings/Card/" + path)->GetComponent<engine::Button>()->RaiseClick();
    }
    std::string Label(const std::string& name) {
        return Object("Settings/Card/SettingsPage/" + name)->GetComponent<engine::Text>()->text;
    }
};

TEST_F(SettingsPanelTest, VolumesMoveInTenthsAndStopAtTheEnds) {
    EXPECT_EQ(Label("MusicValue"), "100%");
    Click("SettingsPage/MusicRow/Up");
    EXPECT_EQ(Label("MusicValue"), "100%");
    for (int i = 0; i < 12; ++i) Click("SettingsPage/MusicRow/Down");
    EXPECT_EQ(Label("MusicValue"), "0%");
    EXPECT_EQ(engine::AudioSettings::musicVolume(), 0.0f);
    Click("SettingsPage/MusicRow/Up");
    EXPECT_EQ(Label("MusicValue"), "10%");
    EXPECT_EQ(Label("SoundValue"), "100%");  // the other slider is its own
    EXPECT_DOUBLE_EQ(settings.GetNumber("musicVolume", -1), 0.1);
}

TEST_F(SettingsPanelTest, WindowSizesComeRoundAndPickingOneLeavesFullScreen) {
    Click("SettingsPage/FullScreenButton");
    EXPECT_EQ(Label("FullText"), "Full screen: on");
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < engine::DisplaySettings::kWindowSizes.size(); ++i) {
        Click("SettingsPage/WindowSizeButton");
        seen.push_back(Label("SizeText"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Window: 1600 x 900", "Window: 1920 x 1080", "Window: 960 x 540",
                                              "Window: 1280 x 720"}));
    EXPECT_EQ(Label("FullText"), "Full screen: off");
    EXPECT_FALSE(settings.GetBool("fullScreen", true));
}

TEST_F(SettingsPanelTest, WhileOpenItHoldsTheKeysAndEscapeStepsBackAPageAtATime) {
    EXPECT_TRUE(keys.captured());
    Click("SettingsPage/KeysButton");
    EXPECT_TRUE(Object("Settings/Card/KeysPage")->activeSelf());
    PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Object("Settings/Card/SettingsPage")->activeSelf());
    EXPECT_FALSE(Object("Settings/Card/KeysPage")->activeSelf());
    EXPECT_TRUE(Object("Settings")->activeSelf());
    PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Object("Settings")->activeSelf());
    EXPECT_FALSE(keys.captured());
}

}  // namespace
}  // namespace roomy_test
