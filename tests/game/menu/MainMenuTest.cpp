// The main menu's panels, first-run routing, sound toggle, coins and level locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "../GameWorld.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiImage.h"
#include "engine/core/Time.h"
#include "game/core/Util.h"
#include "game/menu/LevelLockUnlock.h"
#include "game/menu/MainMenuManager.h"

namespace roomy_test {
namespace {

using game::Util;

// picture: each button also has a hidden "Picture" image of its room.
std::string Buttons(const char* prefix, int n, bool picture = false) {
    // Names count from 1 while level indices count from 0, so "Level 1" is index 0. The result is
    // a bare comma-separated list that the caller puts inside its own brackets. Each Lock starts
    // shown and each Tick hidden.
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += std::string(i ? "," : "") + "{\"name\": \"" + prefix + std::to_string(i + 1) +
               "\", \"children\": [{\"name\": \"Lock\"}, {\"name\": \"Tick\", \"active\": false}" +
               (picture ? ", {\"name\": \"Picture\", \"active\": false, \"components\": [{\"type\": \"Image\", "
                          "\"sprite\": \"sprites/on.png\"}]}"
                        : "") +
               "]}";
    }
    return out;
}

std::string MenuScene(bool withAnalytics = true) {
    // The panels start in the wrong state on purpose: the main panel is hidden while both level
    // lists and the loading panel are shown. What a test sees after the first frame is therefore
    // the menu's doing. The short names in the manager's fields are the ids of objects further
    // down.
    return std::string(R"({"objects": [
  {"name": "Menu", "components": [{"type": "MainMenuManager", "mainPanel": "main", "modeSelectPanel": "mode",
     "levelSelectPanel": "decor", "trashLevelSelectPanel": "trash", "loadingPanel": "loading",
     "coinsAmountText": "coins", "soundBtnImg": "sound", "soundOn": "sprites/on.png", "soundOff": "sprites/off.png",
     "rateUsLink": "https://example.org/rate"}]},)") +
           (withAnalytics ? R"({"name": "Analytics", "components": [{"type": "GoogleAnalytics"}]},)" : "") +
           R"(
  {"id": "main", "name": "MainPanel", "active": false},
  {"id": "mode", "name": "ModeSelectPanel", "active": false},
  {"id": "decor", "name": "LevelSelectPanel", "children": [)" +
           Buttons("Level ", 8) + R"(]},
  {"id": "trash", "name": "TrashLevelSelectPanel", "children": [)" +
           Buttons("Trash Level ", 6, true) + R"(]},
  {"id": "loading", "name": "LoadingPanel", "active": true, "components": [{"type": "load"}, {"type": "GoAwayAtEscapeKey"}]},
  {"id": "coins", "name": "CoinsText", "components": [{"type": "Text"}]},
  {"id": "sound", "name": "SoundButton", "components": [{"type": "Image"}]},
  {"name": "Locks", "components": [{"type": "LevelLockUnlock", "levelContainer": "decor", "trashLevelContainer": "trash"}]}
]})";
}

// Enough for the target scenes, since the tests only ask for the name of the scene that became
// active.
const char* kEmpty = R"({"objects": []})";

class MainMenuTest : public GameWorld {
protected:
    void SetUp() override {
        // The base set-up runs first, because the content directory and the stores used below
        // belong to it.
        GameWorld::SetUp();
        std::filesystem::create_directories(content / "sprites");
        WritePng("sprites/on.png");
        WritePng("sprites/off.png");
        // The cache is static, so it is emptied here and again in TearDown to keep sprites from
        // passing between tests.
        engine::Sprite::ClearCache();
        // These flags are static and keep their values from the test before. Each test starts as a
        // first launch that comes from the main menu with the sound on.
        Util::isFirst = true;
        Util::isComingFromMain = true;
        Util::isComingFromDecor = false;
        Util::isMute = false;
        std::vector<std::pair<std::string, std::string>> scenes = {{"MainMenu", MenuScene()}};
        for (const char* s : {"Tutorial", "Gamplay", "Garbage", "Challenge"}) scenes.emplace_back(s, kEmpty);
        // Eight rooms match the eight decor buttons: index 0 loads "Room 1" and index 7 loads
        // "Room 8".
        for (int i = 1; i <= 8; ++i) scenes.emplace_back("Room " + std::to_string(i), kEmpty);
        Scenes(scenes);
    }
    void TearDown() override {
        engine::Sprite::ClearCache();
        GameWorld::TearDown();
    }
    void WritePng(const std::string& path) {
        // 1x1 white PNG.
        static const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                                            0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                            0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
                                            0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xFF, 0xFF, 0xFF,
                                            0x7F, 0x00, 0x09, 0xFB, 0x03, 0xFD, 0x05, 0x43, 0x45, 0xCA, 0x00, 0x00,
                                            0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
        // An output stream creates no directories, so "sprites" must exist before this call. The
        // temporary stream closes at the end of the statement, so the picture is complete when the
        // function returns.
        std::ofstream(content / path, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof(png));
    }
    // Loads the menu and runs its first frame.
    void OpenMenu() {
        // Tests call this again to come back to the menu. That builds the scene anew, so pointers
        // to its objects from before the call must not be used afterwards.
        ASSERT_TRUE(world->LoadScene("MainMenu"));
        Frames(1);
    }
    // Looked up on every call, since each load of the menu creates a new manager.
    game::MainMenuManager& Menu() { return *engine::GameObject::Find("Menu")->GetComponent<game::MainMenuManager>(); }
    // Reads the object's own switch and ignores its parents, so a lock or tick inside a closed
    // panel can still count as shown.
    bool Shown(const char* path) { return world->activeScene().FindByPath(path)->activeSelf(); }
    std::string SceneAfterLoad() {
        // A requested load takes effect in the next frame; before it the old scene is still the
        // active one.
        Frames(1);
        return ActiveScene();
    }
};

TEST_F(MainMenuTest, AFirstLaunchOpensTheMainPanelWith1000Coins) {
    OpenMenu();
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_FALSE(Shown("LevelSelectPanel"));
    EXPECT_FALSE(Shown("TrashLevelSelectPanel"));
    EXPECT_FALSE(Shown("ModeSelectPanel"));  // left as the scene has it
    EXPECT_FALSE(Shown("LoadingPanel"));
    // Nothing is stored yet, so 1000 is the starting balance, and it must appear in the text as
    // well as in memory.
    EXPECT_EQ(world->activeScene().FindByPath("CoinsText")->GetComponent<engine::Text>()->text, "1000");
    EXPECT_EQ(Util::coinsAmount, 1000);
    EXPECT_TRUE(engine::Log::Contains("Main Menu", logStart));
    // Compares the whole list, so a second report of the same screen would fail too.
    EXPECT_EQ(engine::GoogleAnalytics::instance->screens(), std::vector<std::string>{"Main Menu"});
}

struct ReturnCase {
    // fromMain decides first: while it is set, fromDecor makes no difference. With both clear the
    // trash list opens.
    bool fromMain, fromDecor;
    const char* shown;
};
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << std::boolalpha << "fromMain " << c.fromMain << ", fromDecor " << c.fromDecor;
}

class MenuReturnTest : public MainMenuTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(MenuReturnTest, TheReturnFlagsPickThePanel) {
    Util::isComingFromMain = GetParam().fromMain;
    Util::isComingFromDecor = GetParam().fromDecor;
    OpenMenu();
    for (const char* panel : {"MainPanel", "LevelSelectPanel", "TrashLevelSelectPanel"}) {
        // Checks all three panels, so the expected one must be open and the other two closed.
        EXPECT_EQ(Shown(panel), std::string(panel) == GetParam().shown) << panel;
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, MenuReturnTest,
                         ::testing::Values(ReturnCase{true, true, "MainPanel"}, ReturnCase{true, false, "MainPanel"},
                                           ReturnCase{false, true, "LevelSelectPanel"},
                                           ReturnCase{false, false, "TrashLevelSelectPanel"}));

TEST_F(MainMenuTest, TheFirstPlayGoesToTheTutorialThenPlayLoadsGamplay) {
    OpenMenu();
    Menu().LoadGameplayLevel();
    // Checked before any frame runs: the panel goes up and the first-run flag is cleared in the
    // call itself, while the menu is still the active scene.
    EXPECT_TRUE(Shown("LoadingPanel"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.GetInt("_First", -1), 0);
    EXPECT_FALSE(Util::isFirst);
    EXPECT_EQ(SceneAfterLoad(), "Tutorial");
    OpenMenu();
    // The flag was used up by the first play, so the same button now skips the tutorial.
    Menu().LoadGameplayLevel();
    EXPECT_EQ(SceneAfterLoad(), "Gamplay");
}

TEST_F(MainMenuTest, AFirstDecorChoiceStoresItsIndexAndGoesToTheTutorial) {
    OpenMenu();
    Menu().SetSelectedLevel(3);
    // The choice is stored although the tutorial opens in place of "Room 4".
    EXPECT_EQ(prefs.GetInt("CurrentlyActiveLevel", -1), 3);
    EXPECT_EQ(SceneAfterLoad(), "Tutorial");
    OpenMenu();
    Menu().SetSelectedLevel(0);
    // The room number is the index plus one; 0 and 7 are the two ends of the range.
    EXPECT_EQ(SceneAfterLoad(), "Room 1");
    OpenMenu();
    Menu().SetSelectedLevel(7);
    EXPECT_EQ(SceneAfterLoad(), "Room 8");
}

TEST_F(MainMenuTest, ATrashChoiceOnTheFirstRunLoadsGarbageAndLeavesTheFlagSet) {
    OpenMenu();
    Menu().SetSelectedTrashLevel(2);
    EXPECT_EQ(prefs.GetInt("CurrentlyActiveLevel", -1), 2);
    // The trash route neither reads the first run as a reason for the tutorial nor ends it. The
    // key stays absent, and the play button further down still leads to the tutorial.
    EXPECT_FALSE(prefs.HasKey("_First"));
    EXPECT_EQ(SceneAfterLoad(), "Garbage");
    OpenMenu();
    Menu().LoadGameplayLevel();
    EXPECT_EQ(SceneAfterLoad(), "Tutorial");
}

TEST_F(MainMenuTest, TheSoundButtonMutesThenUnmutesAndShowsTheMatchingPicture) {
    OpenMenu();
    auto* image = world->activeScene().FindByPath("SoundButton")->GetComponent<engine::UiImage>();
    Menu().SoundToggle();
    EXPECT_TRUE(Util::isMute);
    // The picture shows the present state, so muting selects the "off" sprite.
    EXPECT_EQ(image->sprite->path(), "sprites/off.png");
    Menu().SoundToggle();
    EXPECT_FALSE(Util::isMute);
    EXPECT_EQ(image->sprite->path(), "sprites/on.png");
}

TEST_F(MainMenuTest, BackInTheMenuWhileMutedTheButtonShowsMutedAndThePressUnmutes) {
    OpenMenu();
    Menu().SoundToggle();
    // The mute flag is static and survives the reload, whereas the button is new and has to take
    // its picture from the flag.
    OpenMenu();
    // Fetched after the second load, because the image of the first menu went away with its scene.
    auto* image = world->activeScene().FindByPath("SoundButton")->GetComponent<engine::UiImage>();
    EXPECT_TRUE(Util::isMute);
    EXPECT_EQ(image->sprite->path(), "sprites/off.png");
    Menu().SoundToggle();
    EXPECT_FALSE(Util::isMute);
    EXPECT_EQ(image->sprite->path(), "sprites/on.png");
}

TEST_F(MainMenuTest, TheRewardAddsTwoHundredCoinsAndStoresThem) {
    OpenMenu();
    Menu().RewardCoins();
    // 1000 + 200 = 1200, shown and stored within the call, without a frame in between.
    EXPECT_EQ(world->activeScene().FindByPath("CoinsText")->GetComponent<engine::Text>()->text, "1200");
    EXPECT_EQ(prefs.GetInt("_COINS", 0), 1200);
}

TEST_F(MainMenuTest, TheRewardHoldsAtTheLargestBalance) {
    // Stored before the menu opens, because the menu reads the balance as it loads. Adding 200 to
    // the largest int would overflow, so the reward has to stop at 2147483647.
    prefs.SetInt("_COINS", std::numeric_limits<int>::max());
    OpenMenu();
    Menu().RewardCoins();
    EXPECT_EQ(Util::coinsAmount, std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetInt("_COINS", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(world->activeScene().FindByPath("CoinsText")->GetComponent<engine::Text>()->text, "2147483647");
}

class MenuLevelRangeTest : public MainMenuTest, public ::testing::WithParamInterface<int> {};

// An index outside the levels ends the choice before anything is stored, shown or loaded.
TEST_P(MenuLevelRangeTest, ALevelIndexOutsideItsRangeChoosesNothing) {
    // With the first run over, a choice let through by mistake would aim at a level and not at the
    // tutorial. The stored 2 is there to show any write.
    prefs.SetInt("_First", 0);
    prefs.SetInt("CurrentlyActiveLevel", 2);
    OpenMenu();
    Menu().SetSelectedLevel(GetParam());
    // There are eight decor levels but only six trash levels, so the first index past the end is 8
    // for one and 6 for the other. The remaining values lie outside both ranges.
    Menu().SetSelectedTrashLevel(GetParam() == 8 ? 6 : GetParam());
    EXPECT_EQ(prefs.GetInt("CurrentlyActiveLevel", -1), 2);
    EXPECT_FALSE(Shown("LoadingPanel"));
    // Runs a frame, so a load that had been requested would show up here.
    EXPECT_EQ(SceneAfterLoad(), "MainMenu");
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Indices, MenuLevelRangeTest,
                         ::testing::Values(-1, 8, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));

TEST_F(MainMenuTest, TheMenuRestartsTimeStoppedByAPausedRoom) {
    // The time scale is static and is not tied to a scene, so a room left while paused would
    // otherwise hand its stopped clock to the menu.
    engine::Time::timeScale = 0.0f;
    OpenMenu();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(MainMenuTest, ARefusedLoadTakesTheLoadingPanelDownEveryTime) {
    // Ends the first run, so that the decor choice asks for a room and not for the tutorial.
    prefs.SetInt("_First", 0);
    Scenes({{"MainMenu", MenuScene()}});  // no rooms, no Garbage
    OpenMenu();
    // The second round shows that a refused load leaves nothing behind that keeps the panel up the
    // next time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Menu().SetSelectedLevel(2);
        // No frame runs between the choice and this check: the panel must be down again when the
        // call returns.
        EXPECT_FALSE(Shown("LoadingPanel")) << attempt;
        Menu().SetSelectedTrashLevel(1);
        EXPECT_FALSE(Shown("LoadingPanel")) << attempt;
        // An ASSERT, because the next line would dereference a null pointer if no message were
        // showing.
        ASSERT_NE(engine::Toast::Visible(), nullptr);
        EXPECT_EQ(engine::Toast::Visible()->text(), "This level could not be opened");
    }
    EXPECT_EQ(SceneAfterLoad(), "MainMenu");
}

// A load that never arrives (here the play action's, which nothing checks) must not
// leave the panel up: each showing hides itself again, however the last one ended.
TEST_F(MainMenuTest, EveryShowingOfTheLoadingPanelEndsInItsRescue) {
    OpenMenu();
    engine::GameObject* loading = world->activeScene().FindByPath("LoadingPanel");
    // The first showing runs its full time, the second is cut short by Escape, and the third shows
    // that the cut left nothing behind.
    for (int showing = 0; showing < 3; ++showing) {
        loading->SetActive(true);
        if (showing == 1) {  // left with Escape halfway
            Frames(60);
            keys.QueueKey(engine::KeyCode::Escape, true);
            Frames(1);
            // The release needs a frame of its own, so the key is up again before the next showing
            // starts.
            keys.QueueKey(engine::KeyCode::Escape, false);
            Frames(1);
            EXPECT_FALSE(loading->activeSelf());
            continue;
        }
        // The panel hides itself after about 4 seconds, or 240 frames. It is still up after 235
        // and down after 245, which leaves five frames of slack on either side. Time carried over
        // from the interrupted showing would close the third one too early.
        Frames(4 * 60 - 5);
        EXPECT_TRUE(loading->activeSelf()) << showing;
        Frames(10);
        EXPECT_FALSE(loading->activeSelf()) << showing;
    }
}

struct BackCase {
    const char* name;
    std::vector<const char*> open;   // panels shown before Escape
    // Leaves the loading panel out, as the check below looks only at the four menu panels.
    std::vector<const char*> after;  // the panels shown after it
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class MenuBackTest : public MainMenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MenuBackTest, EscapeGoesBackOnePanel) {
    OpenMenu();
    for (const char* panel : {"MainPanel", "ModeSelectPanel", "LevelSelectPanel", "TrashLevelSelectPanel"}) {
        // The menu opens a panel by itself on loading, so all four are closed first and only those
        // of the case are opened.
        world->activeScene().FindByPath(panel)->SetActive(false);
    }
    for (const char* panel : GetParam().open) world->activeScene().FindByPath(panel)->SetActive(true);
    keys.QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    keys.QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
    for (const char* panel : {"MainPanel", "ModeSelectPanel", "LevelSelectPanel", "TrashLevelSelectPanel"}) {
        // A panel is expected open when its name is in the case's list. The names are compared as
        // strings, since comparing two char pointers would compare addresses.
        const bool expected = std::find_if(GetParam().after.begin(), GetParam().after.end(), [&](const char* p) {
                                  return std::string(p) == panel;
                              }) != GetParam().after.end();
        EXPECT_EQ(Shown(panel), expected) << panel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MenuBackTest,
    ::testing::Values(BackCase{"DecorLevels", {"LevelSelectPanel"}, {"MainPanel", "ModeSelectPanel"}},
                      BackCase{"TrashLevels", {"TrashLevelSelectPanel"}, {"MainPanel", "ModeSelectPanel"}},
                      BackCase{"Modes", {"MainPanel", "ModeSelectPanel"}, {"MainPanel"}},
                      BackCase{"MainStays", {"MainPanel"}, {"MainPanel"}},
                      // The loading panel closes on Escape itself; what lies under it stays.
                      BackCase{"UnderLoading", {"LevelSelectPanel", "LoadingPanel"}, {"LevelSelectPanel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, AFinishedLevelShowsItsTick) {
    // The status key with number n tells whether the level at index n is open, and that also means
    // the level before it is finished. Status 1 therefore ticks "Level 1", and status 7 ticks
    // "Level 7" while "Level 8" stays without a tick.
    prefs.SetInt("Mode0LevelStatus1", 1);
    prefs.SetInt("Mode0LevelStatus2", 1);
    prefs.SetInt("Mode0LevelStatus7", 1);
    prefs.SetInt("Mode1LevelStatus1", 1);
    OpenMenu();
    const std::vector<bool> decorTicks = {true, true, false, false, false, false, true, false};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Shown(("LevelSelectPanel/Level " + std::to_string(i + 1) + "/Tick").c_str()), decorTicks[i]) << i;
    }
    EXPECT_TRUE(Shown("TrashLevelSelectPanel/Trash Level 1/Tick"));
    EXPECT_FALSE(Shown("TrashLevelSelectPanel/Trash Level 2/Tick"));
}

TEST_F(MainMenuTest, ATidyUpTileShowsItsRoomOnceOpenAndTheLastItsTickOnceFinished) {
    // Index 5 is the sixth tile.
    prefs.SetInt("Mode1LevelStatus5", 1);  // the last room open, the first opened by the menu
    OpenMenu();
    for (int i = 0; i < 6; ++i) {
        const std::string tile = "TrashLevelSelectPanel/Trash Level " + std::to_string(i + 1);
        // Picture and lock are opposites: only the first and sixth tiles are open, so just these
        // two show their room and hide the lock.
        EXPECT_EQ(Shown((tile + "/Picture").c_str()), i == 0 || i == 5) << i;
        EXPECT_EQ(Shown((tile + "/Lock").c_str()), i != 0 && i != 5) << i;
    }
    EXPECT_FALSE(Shown("TrashLevelSelectPanel/Trash Level 6/Tick")) << "open, not yet finished";
    // The last room has no room after it whose status could mark it as finished, so a key of its
    // own does that.
    prefs.SetInt("Mode1LastLevelFinished", 1);
    // Refreshes the sixth tile from the store without loading the menu again.
    world->activeScene().FindByPath("Locks")->GetComponent<game::LevelLockUnlock>()->LockUnlockTrashLevel(5);
    EXPECT_TRUE(Shown("TrashLevelSelectPanel/Trash Level 6/Tick"));
    EXPECT_TRUE(Shown("TrashLevelSelectPanel/Trash Level 5/Tick")) << "the one after it is open";
    EXPECT_FALSE(Shown("TrashLevelSelectPanel/Trash Level 2/Tick"));
}

TEST_F(MainMenuTest, OutsideDeveloperModeTheKKeyWipesNothing) {
    engine::Application::SetDeveloperMode(false);
    OpenMenu();
    // Puts 1200 into the store first, so a wipe would have something to remove.
    Menu().RewardCoins();
    keys.QueueKey(engine::KeyCode::K, true);
    Frames(1);
    keys.QueueKey(engine::KeyCode::K, false);
    Frames(1);
    EXPECT_EQ(prefs.GetInt("_COINS", 0), 1200);
    EXPECT_FALSE(engine::Log::Contains(Util::kWipeLogLine, logStart));
}

TEST_F(MainMenuTest, WithoutAnAnalyticsClientTheReportSaysAnalyticError) {
    // Replaces the menu scene with one that has no analytics object. The report must then take its
    // fallback path and never write the usual "Main Menu" line.
    Scenes({{"MainMenu", MenuScene(false)}});
    OpenMenu();
    EXPECT_TRUE(engine::Log::Contains("Analytic Error", logStart));
    EXPECT_FALSE(engine::Log::Contains("Main Menu", logStart));
    EXPECT_EQ(Errors(), 0u);  // handled, not an engine error
}

TEST_F(MainMenuTest, AFreshStoreOpensOnlyTheFirstLevelOfEachMode) {
    OpenMenu();
    // Opening the menu writes these two keys itself; the default of 0 would show if it had not.
    EXPECT_EQ(prefs.GetInt("Mode0LevelStatus0", 0), 1);
    EXPECT_EQ(prefs.GetInt("Mode1LevelStatus0", 0), 1);
    for (int i = 1; i <= 8; ++i) {
        // The loop counts button names from 1, so the single open level is "Level 1", which has
        // index 0.
        EXPECT_EQ(Shown(("LevelSelectPanel/Level " + std::to_string(i) + "/Lock").c_str()), i != 1) << i;
    }
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(Shown(("TrashLevelSelectPanel/Trash Level " + std::to_string(i) + "/Lock").c_str()), i != 1) << i;
    }
}

TEST_F(MainMenuTest, LocksFollowTheStoredStatusOnTheNextLoad) {
    // Status index 3 belongs to the button "Level 4", and index 4 to "Level 5".
    prefs.SetInt("Mode0LevelStatus3", 1);
    prefs.SetInt("Mode0LevelStatus4", 2);  // anything but 1 is locked
    OpenMenu();
    EXPECT_FALSE(Shown("LevelSelectPanel/Level 4/Lock"));
    EXPECT_TRUE(Shown("LevelSelectPanel/Level 5/Lock"));
    // Only the stored status changes here. The overlays are set when the menu loads, so "Level 5"
    // loses its lock at the second OpenMenu.
    Menu().UnlockParticularLevel(4);
    Frames(1);
    EXPECT_TRUE(Shown("LevelSelectPanel/Level 5/Lock"));  // shown until the menu loads again
    OpenMenu();
    EXPECT_FALSE(Shown("LevelSelectPanel/Level 5/Lock"));
}

TEST_F(MainMenuTest, ReEnablingTheLockDisplayReopensTheFirstLevelsButKeepsTheOverlays) {
    OpenMenu();
    // Empties the store while the menu stays open, so the keys found below can only have been
    // written by the re-enabling.
    prefs.DeleteAll();
    engine::GameObject* locks = world->activeScene().FindByPath("Locks");
    locks->SetActive(false);
    // Switching the object back on acts at once, without a frame. It stores the two first levels
    // as open again but leaves the overlays as the load set them.
    locks->SetActive(true);
    EXPECT_EQ(prefs.GetInt("Mode0LevelStatus0", 0), 1);
    EXPECT_EQ(prefs.GetInt("Mode1LevelStatus0", 0), 1);
    EXPECT_FALSE(Shown("LevelSelectPanel/Level 1/Lock"));
}

TEST_F(MainMenuTest, TheKKeyWipesTheStoreAndTheNextMenuShowsDefaults) {
    OpenMenu();
    Menu().RewardCoins();
    // Opens "Level 6", so that its lock further down proves the level status was wiped along with
    // the coins.
    prefs.SetInt("Mode0LevelStatus5", 1);
    keys.QueueKey(engine::KeyCode::K, true);
    Frames(1);
    keys.QueueKey(engine::KeyCode::K, false);
    // The menu and the lock display each react, each with its line.
    std::size_t lines = 0;
    for (const auto& l : engine::Log::Lines()) {
        // The log may still hold lines of earlier tests, so only those from this test's start
        // onwards are counted.
        if (l.sequence >= logStart && l.text == Util::kWipeLogLine) ++lines;
    }
    EXPECT_EQ(lines, 2u);
    EXPECT_EQ(Util::coinsAmount, 1200);  // memory is left alone
    OpenMenu();
    // The new menu reads the balance from the emptied store and falls back to 1000, although 1200
    // was still in memory.
    EXPECT_EQ(world->activeScene().FindByPath("CoinsText")->GetComponent<engine::Text>()->text, "1000");
    EXPECT_TRUE(Shown("LevelSelectPanel/Level 6/Lock"));
}

TEST_F(MainMenuTest, PanelsOpenAndCloseThroughBindingsThatNameThem) {
    Scenes({{"MainMenu", MenuScene()}});
    OpenMenu();
    engine::SceneEvent event;
    // The binding gives the component and the method as text and carries the panel as its
    // argument, so this also checks that both names can be resolved.
    event.calls.push_back({engine::GameObject::Find("Menu"), "MainMenuManager", "EnableCanvas",
                           engine::Value(world->activeScene().FindByPath("ModeSelectPanel"))});
    event.Invoke();
    EXPECT_TRUE(Shown("ModeSelectPanel"));
    // A direct call closes the panel that the binding opened.
    Menu().DisableCanvas(world->activeScene().FindByPath("ModeSelectPanel"));
    EXPECT_FALSE(Shown("ModeSelectPanel"));
    EXPECT_THROW(Menu().DisableCanvas(nullptr), engine::MissingReference);  // the guard would log it
}

TEST_F(MainMenuTest, AChallengeButtonStoresItsIndexAndLoadsTheChallenge) {
    Scenes({{"LevelSelect1", R"({"objects": [{"name": "B", "components": [{"type": "LevelButton", "index": 4}]}]})"},
            {"Challenge", kEmpty}});
    ASSERT_TRUE(world->LoadScene("LevelSelect1"));
    Frames(1);
    // The button is found by its type name and pressed through the general component interface, so
    // its header is not needed.
    world->activeScene().FindByPath("B")->GetComponent("LevelButton")->OnPointerDown();
    // The index follows the word without a space, and the match depends on that exact text.
    EXPECT_TRUE(engine::Log::Contains("Current Active Level4", logStart));
    EXPECT_TRUE(engine::Log::Contains("Loading Challenge Level", logStart));
    EXPECT_EQ(prefs.GetInt("CurrentlyActiveLevel", -1), 4);
    // The index is stored and both lines are logged during the press; the scene itself changes
    // only in the frame that runs here.
    EXPECT_EQ(SceneAfterLoad(), "Challenge");
}

}  // namespace
}  // namespace roomy_test
