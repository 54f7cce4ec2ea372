// The decor controller: set-up, choices, the completion routine and the level's navigation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "DecorWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneEvent.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/decor/GameStateManager.h"

namespace roomy_test {
namespace {

using game::GameStateManager;
using game::Util;

// Plays decor rooms through the controller's handlers, the keyboard and stepped frames, then
// checks the scene, the store and the events raised. A test stores the level index before
// OpenRoom, because set-up reads it on the first frame, and places an object by a marker tap
// followed by an option choice. The last needed choice starts a timeline, the pay follows when it
// stops, and the completion event comes half a second of game time later. Sixty frames make a
// second, and rooms that give no level number of their own pay 600 coins.
class GameStateManagerTest : public DecorWorld {
protected:
    GameStateManager& Gsm() { return Controller<GameStateManager>(); }
    // Reads the component's own switch, which is separate from whether its object is active;
    // set-up and the cut-scene are checked for both.
    bool CameraOn(const char* path) { return Obj(path)->GetComponent<engine::Camera>()->enabled(); }
    // The option handler is given a variation and applies it to the object tapped last, so the tap
    // has to come first.
    void Place(int object, int variation) {
        Gsm().OnSpriteClick(object);
        Gsm().OnUIListOptionClick(variation);
    }
    bool MusicPlaying() { return Obj("Music")->GetComponent<engine::AudioSource>()->isPlaying(); }
};

TEST_F(GameStateManagerTest, TheFirstFrameSetsTheLevelUp) {
    prefs.SetInt("CurrentlyActiveLevel", 4);
    engine::Time::timeScale = 0.0f;  // left paused by the previous scene
    RoomSpec spec;
    // Fewer than the room's three objects, so the counter must come from this number and not from
    // the count of markers.
    spec.toPlace = 2;
    OpenRoom(spec);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(Shown("Main Camera"));
    EXPECT_TRUE(CameraOn("Main Camera"));
    EXPECT_FALSE(Shown("Render Camera"));
    EXPECT_FALSE(CameraOn("Render Camera"));
    EXPECT_FALSE(Shown("CutScenes"));
    EXPECT_FALSE(Shown("Director"));
    EXPECT_FALSE(Shown("CompletePanel"));
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_TRUE(Shown("Room"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown("List " + std::to_string(i))) << i;
    EXPECT_EQ(TextOf("Remaining"), "2");
    EXPECT_EQ(TextOf("Coins"), "1000");
    // The stored index and the level number are separate values: 4 is read back here while the
    // screen report says 3.
    EXPECT_EQ(StateOf(Gsm(), "currentActiveLevel"), 4);
    EXPECT_EQ(StateOf(Gsm(), "remainingObjsInLevel"), 2);
    EXPECT_TRUE(engine::Log::Contains("2", logStart));
    EXPECT_TRUE(engine::Log::Contains("Decor Level : 3", logStart));
    EXPECT_EQ(engine::GoogleAnalytics::instance->screens(), std::vector<std::string>{"Decor Level : 3"});
    EXPECT_FALSE(engine::Log::Contains("Analytics Error", logStart));  // the report went through
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(GameStateManagerTest, WithoutAnAnalyticsClientTheReportSaysAnalyticsErrorAndPlayGoesOn) {
    RoomSpec spec;
    spec.analytics = false;
    OpenRoom(spec);
    EXPECT_EQ(LineAfter("Decor Level : 3"), "Analytics Error");
    const std::vector<std::string> lines = LogSince();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Analytics Error"), 1);
    EXPECT_EQ(Errors(), 0u);
    Place(0, 0);
    EXPECT_EQ(TextOf("Remaining"), "2");
}

TEST_F(GameStateManagerTest, TappingAMarkerOpensOnlyItsListAndPublishesTheIndex) {
    OpenRoom({});
    // A baseline is needed because other sounds, such as the room's music, may already hold
    // voices.
    const std::size_t voices = audio.voiceCount();
    Gsm().OnSpriteClick(1);
    EXPECT_EQ(audio.voiceCount(), voices + 1);  // the click
    EXPECT_EQ(Util::currentSelectedObjectIndex, 1);
    EXPECT_TRUE(Shown("List 1"));
    Gsm().OnSpriteClick(2);
    EXPECT_FALSE(Shown("List 1"));
    EXPECT_TRUE(Shown("List 2"));
    EXPECT_EQ(StateOf(Gsm(), "currentSelectedObjectIndex"), 2);
}

TEST_F(GameStateManagerTest, AChoicePlacesTheModelAndARechoiceSwapsItWithoutCountingAgain) {
    OpenRoom({});
    Place(0, 1);
    EXPECT_TRUE(Shown("Object 0/Variation 1"));
    EXPECT_FALSE(Shown("Marker 0"));
    EXPECT_TRUE(Shown("List 0"));  // stays open after a choice
    EXPECT_EQ(TextOf("Remaining"), "2");
    // No new tap: object 0 is still selected, so this choice swaps its model.
    Gsm().OnUIListOptionClick(2);
    EXPECT_FALSE(Shown("Object 0/Variation 1"));
    EXPECT_TRUE(Shown("Object 0/Variation 2"));
    EXPECT_FALSE(Shown("Object 0/Variation 0"));
    // The first choice took the count from 3 to 2; the object was then already placed, so the
    // second choice leaves it there.
    EXPECT_EQ(TextOf("Remaining"), "2");
    EXPECT_EQ(StateOf(Gsm(), "remainingObjsInLevel"), 2);
    EXPECT_TRUE(Gsm().level.objects.at(0).isPlaced);
    EXPECT_FALSE(Gsm().level.objects.at(1).isPlaced);
    EXPECT_TRUE(Shown("Marker 1"));
    EXPECT_FALSE(StateOf(Gsm(), "cutSceneStarted").get<bool>());
}

TEST_F(GameStateManagerTest, TheLastNeededChoiceStartsTheCutSceneWithOtherMarkersStillStanding) {
    RoomSpec spec;
    spec.toPlace = 2;
    OpenRoom(spec);
    // The count goes 2, 1, 0 over objects 0 and 2. Object 1 is skipped to show that completion
    // goes by the count, not by the markers left.
    Place(0, 0);
    Place(2, 1);
    EXPECT_EQ(TextOf("Remaining"), "0");
    EXPECT_FALSE(Shown("MainPanel"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown("List " + std::to_string(i))) << i;
    EXPECT_TRUE(Shown("Marker 1"));
    EXPECT_FALSE(Shown("Main Camera"));
    EXPECT_FALSE(CameraOn("Main Camera"));
    EXPECT_TRUE(Shown("Render Camera"));
    EXPECT_TRUE(CameraOn("Render Camera"));
    EXPECT_TRUE(Shown("CutScenes"));
    EXPECT_TRUE(Shown("Director"));
    EXPECT_TRUE(Obj("Director")->GetComponent<engine::PlayableDirector>()->isPlaying());
}

// The index decides which status key is written and the number sets the pay: index 2 with number 3
// writes Mode0LevelStatus3 and pays 200 * 3 = 600.
struct CompletionCase {
    int levelIndex;
    int levelNum;
    const char* openedKey;  // null: no level status written
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would print the struct's raw bytes.
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << "level index " << c.levelIndex << ", number " << c.levelNum;
}

class CompletionTest : public GameStateManagerTest, public ::testing::WithParamInterface<CompletionCase> {
protected:
    int StatusKeys() const {
        int n = 0;
        // With position 0, rfind can match at the start only, which makes it a prefix test, and
        // the bool adds 0 or 1. Counting by prefix also catches a status written under an
        // unexpected key.
        for (const auto& [key, value] : prefs.values()) n += key.rfind("Mode0LevelStatus", 0) == 0;
        return n;
    }
};

TEST_P(CompletionTest, CoinsAndTheNextLevelWaitForTheTimelineAndTheEventHalfASecondMore) {
    const CompletionCase& c = GetParam();
    prefs.SetInt("CurrentlyActiveLevel", c.levelIndex);
    RoomSpec spec;
    spec.objects = 2;
    spec.levelNum = c.levelNum;
    spec.cutSceneSeconds = 1.0;
    OpenRoom(spec);
    ASSERT_TRUE(MusicPlaying());
    Place(0, 0);
    Place(1, 2);  // the count reaches 0 with the timeline just started

    Frames(30);  // half the cut-scene
    EXPECT_EQ(Util::coinsAmount, 1000);
    EXPECT_FALSE(Shown("CompletePanel"));
    EXPECT_EQ(StatusKeys(), 0);
    EXPECT_TRUE(MusicPlaying());

    // Frame 30 of 60 has passed, so about 30 are left; two either way allow for the frames on
    // which the timeline starts and its end is noticed.
    const int more = FramesUntil([&] { return Util::coinsAmount != 1000; });
    EXPECT_GE(more, 28);
    EXPECT_LE(more, 32);
    // Number 1 gives 1200, number 3 gives 1600 and number 8 gives 2600.
    const int paid = 1000 + 200 * c.levelNum;
    EXPECT_EQ(Util::coinsAmount, paid);
    EXPECT_EQ(Stored("_COINS"), paid);
    EXPECT_EQ(TextOf("Coins"), std::to_string(paid));
    EXPECT_TRUE(Shown("CompletePanel"));
    if (c.openedKey) {
        EXPECT_EQ(Stored(c.openedKey), 1);
        EXPECT_EQ(StatusKeys(), 1);
    } else {
        EXPECT_EQ(StatusKeys(), 0);
    }
    EXPECT_FALSE(MusicPlaying());
    // Pay, panel and status are all in place before the event, so a binding on it finds the coins
    // already stored.
    EXPECT_TRUE(DecorEventProbe::Hits().empty());

    // Half a second is 30 frames, with one frame of slack.
    const int wait = FramesUntil([] { return !DecorEventProbe::Hits().empty(); });
    EXPECT_GE(wait, 29);
    EXPECT_LE(wait, 31);
    // Two more seconds, in which a second event or a second payment would show up.
    Frames(120);
    EXPECT_EQ(DecorEventProbe::Hits(), std::vector<std::string>{"OnLevelComplete"});
    EXPECT_EQ(Util::coinsAmount, paid);
    EXPECT_EQ(Errors(), 0u);
}

// Index 6 is the edge: it still writes a status, while index 7 and the studio index pay without
// writing one.
INSTANTIATE_TEST_SUITE_P(Levels, CompletionTest,
                         ::testing::Values(CompletionCase{0, 1, "Mode0LevelStatus1"},
                                           CompletionCase{2, 3, "Mode0LevelStatus3"},
                                           CompletionCase{6, 7, "Mode0LevelStatus7"}, CompletionCase{7, 8, nullptr},
                                           CompletionCase{game::Util::kStudioLevelIndex, 1, nullptr}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) {
                             // Built from the index because number 1 occurs in two cases and
                             // GoogleTest refuses duplicate test names.
                             return "LevelIndex" + std::to_string(info.param.levelIndex);
                         });

TEST_F(GameStateManagerTest, APauseDuringTheHalfSecondHoldsTheCompletionEvent) {
    RoomSpec spec;
    spec.objects = 1;
    spec.cutSceneSeconds = 0.25;
    OpenRoom(spec);
    Place(0, 0);
    ASSERT_GE(FramesUntil([] { return Util::coinsAmount != 1000; }), 0);
    // Uses up 10 of the 30 frames of the wait.
    Frames(10);
    Gsm().Pause();
    EXPECT_TRUE(Shown("PausePanel"));
    // Five seconds of frames with time stopped: a wait counted in frames or in unscaled time would
    // have ended long before.
    Frames(300);
    EXPECT_TRUE(DecorEventProbe::Hits().empty());
    Gsm().UnPause();
    EXPECT_FALSE(Shown("PausePanel"));
    const int rest = FramesUntil([] { return !DecorEventProbe::Hits().empty(); });
    // The wait resumes where it stopped, with 30 - 10 = 20 frames left; a wait started afresh
    // would take about 30 and fall outside the range.
    EXPECT_GE(rest, 18);
    EXPECT_LE(rest, 21);
}

TEST_F(GameStateManagerTest, ATimelineThatKeepsPlayingHoldsTheCompletion) {
    RoomSpec spec;
    spec.objects = 1;
    spec.cutSceneSeconds = 3600.0;  // the longest a timeline may last
    OpenRoom(spec);
    Place(0, 0);
    // Ten seconds in, a short fixed delay would have paid; the routine has to go by the timeline's
    // state.
    Frames(600);
    EXPECT_EQ(Util::coinsAmount, 1000);
    EXPECT_FALSE(Shown("CompletePanel"));
    // Stopped by a binding: the routine goes on from there.
    Obj("Director")->GetComponent<engine::PlayableDirector>()->Stop();
    // One frame is enough for the routine to notice the stop and pay.
    Frames(1);
    EXPECT_EQ(Util::coinsAmount, 1600);
}

TEST_F(GameStateManagerTest, TheLevelPaysOnceEvenWhenAStandingMarkerOrABindingCompletesItAgain) {
    RoomSpec spec;
    spec.toPlace = 1;
    spec.cutSceneSeconds = 0.1;
    OpenRoom(spec);
    Place(0, 0);
    Place(1, 0);  // a marker left standing after the level was complete: the count goes below 0
    Gsm().LevelComplete();
    // The count runs 1, 0, -1 with no stop at zero, and the call above makes no choice at all, so
    // paying once cannot rest on the count.
    EXPECT_EQ(StateOf(Gsm(), "remainingObjsInLevel"), -1);
    Frames(120);
    EXPECT_EQ(Util::coinsAmount, 1600);
    EXPECT_EQ(Stored("_COINS"), 1600);
    EXPECT_EQ(DecorEventProbe::Hits(), std::vector<std::string>{"OnLevelComplete"});
}

// The back key pressed to skip the closing shot: the room is left, but what finishing it
// earned was lost with it (no coins, the next room still locked).
TEST_F(GameStateManagerTest, TheBackKeyDuringTheClosingShotLeavesWithTheRoomPaidOnce) {
    prefs.SetInt("CurrentlyActiveLevel", 2);
    RoomSpec spec;
    spec.cutSceneSeconds = 4.0;
    OpenRoom(spec);
    Place(0, 0);
    Place(1, 0);
    Place(2, 0);
    // Half a second into a four-second shot; the two asserts below make sure that the key comes
    // before the normal payment.
    Frames(30);
    ASSERT_TRUE(Obj("Director")->GetComponent<engine::PlayableDirector>()->isPlaying());
    ASSERT_EQ(Util::coinsAmount, 1000);
    PressKey(engine::KeyCode::Escape);
    // Checked before waiting for the menu: pay and status have to be settled while the room still
    // exists, since its routine will not get to finish.
    EXPECT_EQ(Util::coinsAmount, 1600);
    EXPECT_EQ(Stored("_COINS"), 1600);
    EXPECT_EQ(Stored("Mode0LevelStatus3"), 1);
    ASSERT_GE(FramesUntilScene("MainMenu"), 0);
    // Five seconds outlast the shot, so a routine still alive would pay a second time here.
    Frames(300);
    EXPECT_EQ(Util::coinsAmount, 1600);
    EXPECT_EQ(Stored("_COINS"), 1600);
}

TEST_F(GameStateManagerTest, TheBackKeyAfterTheRoomWasPaidLeavesWithoutPayingAgain) {
    RoomSpec spec;
    spec.objects = 1;
    spec.cutSceneSeconds = 0.1;
    OpenRoom(spec);
    Place(0, 0);
    // Stops on the frame of the pay, so the key goes down while the half-second wait for the event
    // is still running.
    ASSERT_GE(FramesUntil([] { return Util::coinsAmount != 1000; }), 0);
    ASSERT_EQ(Util::coinsAmount, 1600);
    PressKey(engine::KeyCode::Escape);
    ASSERT_GE(FramesUntilScene("MainMenu"), 0);
    Frames(60);
    EXPECT_EQ(Util::coinsAmount, 1600);
    EXPECT_EQ(Stored("_COINS"), 1600);
}

// The back key before the room is finished pays nothing.
TEST_F(GameStateManagerTest, TheBackKeyBeforeTheLastChoicePaysNothing) {
    OpenRoom({});
    Place(0, 0);
    Place(1, 0);
    PressKey(engine::KeyCode::Escape);
    ASSERT_GE(FramesUntilScene("MainMenu"), 0);
    EXPECT_EQ(Util::coinsAmount, 1000);
    // Finishing the room at index 0 stores 1 under this key, so -99 shows that no such write took
    // place.
    EXPECT_EQ(Stored("Mode0LevelStatus1"), -99);
}

TEST_F(GameStateManagerTest, AnIndexOutsideTheObjectsEndsTheTapAfterTheListsCloseAndPlayGoesOn) {
    OpenRoom({});
    Gsm().OnSpriteClick(0);
    // Called by name so that the fault comes back as false with one logged error, and the test can
    // go on.
    EXPECT_FALSE(engine::CallMethod(Gsm(), "OnSpriteClick", engine::Value(5)));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_FALSE(Shown("List 0"));  // the step before the fault was done
    // The bad index is published before it is used, so the next option choice fails too, until a
    // valid tap replaces it.
    EXPECT_EQ(Util::currentSelectedObjectIndex, 5);
    EXPECT_FALSE(engine::CallMethod(Gsm(), "OnUIListOptionClick", engine::Value(0)));
    Gsm().OnSpriteClick(1);
    EXPECT_FALSE(engine::CallMethod(Gsm(), "OnUIListOptionClick", engine::Value(9)));  // no such variation
    EXPECT_FALSE(Shown("Object 1/Variation 0"));
    // The failed choice left object 1 selected, so no new tap is needed.
    Gsm().OnUIListOptionClick(0);
    EXPECT_TRUE(Shown("Object 1/Variation 0"));
}

TEST_F(GameStateManagerTest, RewardCoinsAddsTwoHundredEachTime) {
    OpenRoom({});
    // Unlike the pay for a finished room, this can be repeated and does not scale with the level
    // number: 1000 + 2 * 200 = 1400.
    Gsm().RewardCoins();
    Gsm().RewardCoins();
    EXPECT_EQ(Util::coinsAmount, 1400);
    EXPECT_EQ(Stored("_COINS"), 1400);
    EXPECT_EQ(TextOf("Coins"), "1400");
}

TEST_F(GameStateManagerTest, PauseStopsTimeAndARestartWhilePausedStartsAgainAtFullSpeed) {
    OpenRoom({});
    Place(0, 1);
    Gsm().Pause();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Shown("PausePanel"));
    // Time still stands at 0 here, so the load must not depend on scaled time, and the fresh
    // controller has to put the scale back to 1.
    Gsm().Restart();
    Frames(2);  // the reload completes, then the fresh scene's first frame
    EXPECT_EQ(ActiveScene(), "Room 1");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(Shown("Marker 0"));  // nothing of the choices survives
    EXPECT_FALSE(Shown("Object 0/Variation 1"));
}

// The action is a plain function pointer, which a lambda without captures converts to. It is
// handed the keyboard as well because the back key goes through input, not through a controller
// method.
struct LeaveCase {
    const char* name;
    int levelIndex;
    void (*act)(GameStateManager&, engine::KeyboardState&);
    bool fromMain, fromDecor;  // expected flags; they start false, false
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveTest : public GameStateManagerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, EachWayOutLoadsTheMenuWithItsFlags) {
    prefs.SetInt("CurrentlyActiveLevel", GetParam().levelIndex);
    OpenRoom({});
    // The flags are static and outlive a scene, so they are cleared after set-up; whatever is set
    // later comes from the action.
    Util::isComingFromMain = false;
    Util::isComingFromDecor = false;
    GetParam().act(Gsm(), keys);
    // One frame has to cover both routes: the load asked for by a direct call, and a queued key
    // that must first be read.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(Util::isComingFromMain, GetParam().fromMain);
    EXPECT_EQ(Util::isComingFromDecor, GetParam().fromDecor);
    EXPECT_EQ(Stored("CurrentlyActiveLevel"), GetParam().levelIndex);
}

// Next at index 6 still leads to the menu; index 7 replays a room instead and has its own test
// below.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"Next", 3, [](GameStateManager& g, engine::KeyboardState&) { g.Next(); }, false, true},
        LeaveCase{"NextFromLevel6", 6, [](GameStateManager& g, engine::KeyboardState&) { g.Next(); }, false, true},
        LeaveCase{"MainMenuButton", 3, [](GameStateManager& g, engine::KeyboardState&) { g.LoadMainLevel(); }, true,
                  false},
        LeaveCase{"BackKey", 3,
                  [](GameStateManager&, engine::KeyboardState& k) { k.QueueKey(engine::KeyCode::Escape, true); },
                  false, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The replayed room is the one whose index is stored: reloading the last room under
// another index showed its bought variations locked and sold the other room's.
TEST_F(GameStateManagerTest, NextAfterTheLastDecorLevelOpensTheStoredOneOfTheFirstSix) {
    CutScene(RoomSpec{}.cutSceneSeconds);
    std::vector<std::pair<std::string, std::string>> rooms;
    // Room n belongs to index n - 1. All eight share one layout, so the scene's name is what tells
    // them apart.
    for (int n = 1; n <= 8; ++n) rooms.emplace_back("Room " + std::to_string(n), RoomScene({}).dump());
    rooms.emplace_back("MainMenu", R"({"objects": []})");
    Scenes(rooms);
    prefs.SetInt("CurrentlyActiveLevel", 7);
    ASSERT_TRUE(world->LoadScene("Room 8"));
    Frames(1);
    Place(0, 0);
    Util::isComingFromMain = true;
    Gsm().Next();
    // Any index from 0 to 5 is accepted, so the test reads the choice back and follows it: a
    // stored 3 must lead to Room 4.
    const int stored = Stored("CurrentlyActiveLevel");
    EXPECT_GE(stored, 0);
    EXPECT_LE(stored, 5);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Room " + std::to_string(stored + 1));
    EXPECT_TRUE(Shown("Marker 0"));  // a fresh room
    EXPECT_EQ(StateOf(Gsm(), "currentActiveLevel"), stored);
    EXPECT_TRUE(Util::isComingFromMain);  // no flag changes on this path
}

TEST_F(GameStateManagerTest, TheKKeyWipesTheStoreWithItsLogLine) {
    OpenRoom({});
    prefs.SetInt("_COINS", 1234);
    keys.QueueKey(engine::KeyCode::K, true);
    Frames(1);
    keys.QueueKey(engine::KeyCode::K, false);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_TRUE(engine::Log::Contains(Util::kWipeLogLine, logStart));
    // The wipe clears the store but leaves the coins held in memory as they were.
    EXPECT_EQ(Util::coinsAmount, 1000);
    EXPECT_EQ(ActiveScene(), "Room 1");
}

}  // namespace
}  // namespace roomy_test
