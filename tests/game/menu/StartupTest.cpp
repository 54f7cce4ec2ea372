// Start-up and the small scene-flow components, stepped frame by frame.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/core/SceneEvent.h"
#include "engine/services/MoreAppsPage.h"
#include "game/core/Util.h"
#include "game/menu/DOYU.h"

namespace roomy_test {
namespace {

// The alert starts inactive and is wired to the splash by its id "alert", so an active alert in
// these tests can only mean that something turned it on at run time.
const char* kSplash = R"({"objects": [
  {"name": "Splash", "components": [{"type": "Splash", "Alert": "alert"}]},
  {"id": "alert", "name": "Alert", "active": false}
]})";
const char* kMenu = R"({"objects": [{"name": "Menu"}]})";

class StartupTest : public GameWorld {
protected:
    // Searches the scene that is active at the moment of the call, so it is only usable before the
    // menu has loaded: kMenu holds no object called Alert.
    engine::GameObject* Alert() { return world->activeScene().FindByPath("Alert"); }
};

TEST_F(StartupTest, WithTheNetworkUpTheMenuFollowsTwoSecondsAfterTheSplashStarts) {
    Scenes({{"First", kSplash}, {"MainMenu", kMenu}});
    // The flag is static and outlives a test, so it is cleared first; the later check for true
    // then proves that this run set it.
    game::Util::isComingFromMain = false;
    ASSERT_TRUE(world->LoadScene(0));
    const int frames = FramesUntilScene("MainMenu");
    // Start in frame 1, 120 frames of waiting, the load completes at the end of the next frame.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 123);
    EXPECT_TRUE(game::Util::isComingFromMain);
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::kNeverSleep);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(StartupTest, WithoutNetworkTheAlertWaitsAndTheMenuComesTwoSecondsAfterItReturns) {
    Scenes({{"First", kSplash}, {"MainMenu", kMenu}});
    Net(false);
    ASSERT_TRUE(world->LoadScene(0));
    // Far longer than the two-second wait, so a timer that ran on without network would already
    // have left "First".
    Frames(600);  // ten seconds offline
    EXPECT_EQ(ActiveScene(), "First");
    EXPECT_TRUE(Alert()->activeSelf());
    Net(true);
    Frames(1);
    EXPECT_FALSE(Alert()->activeSelf());  // hidden on the first frame with network
    const int frames = FramesUntilScene("MainMenu");
    // One frame of the wait has already gone by in the Frames(1) above, so the lower bound sits a
    // little below the full 120 frames.
    EXPECT_GE(frames, 118);
    EXPECT_LE(frames, 123);
}

TEST_F(StartupTest, LosingTheNetworkDuringTheWaitShowsTheAlertButTheMenuStillLoads) {
    Scenes({{"First", kSplash}, {"MainMenu", kMenu}});
    ASSERT_TRUE(world->LoadScene(0));
    Frames(30);
    Net(false);
    Frames(1);
    EXPECT_TRUE(Alert()->activeSelf());
    // 31 of about 120 waiting frames have passed, which leaves roughly 89; 80 allows some slack,
    // and a result of -1 would fail as well.
    EXPECT_GE(FramesUntilScene("MainMenu"), 80);
}

TEST_F(StartupTest, SendingTheGameToTheBackgroundDuringTheSplashNeverEndsIt) {
    Scenes({{"First", kSplash}, {"MainMenu", kMenu}});
    ASSERT_TRUE(world->LoadScene(0));
    Frames(5);
    // The quit request is checked both while paused and after resuming, because either transition
    // could raise it.
    world->SetApplicationPaused(true);
    Frames(5);
    EXPECT_FALSE(engine::Application::quitRequested());
    world->SetApplicationPaused(false);
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_NE(FramesUntilScene("MainMenu"), -1);  // the splash carries on to the menu
}

TEST_F(StartupTest, ThePreloaderLoadsTheCoinsAndTheMenuAfterATenthOfASecond) {
    Scenes({{"Boot", R"({"objects": [{"name": "P", "components": [{"type": "Preloader"}]}]})"}, {"MainMenu", kMenu}});
    // The stored value and the zeroed static differ, so 1234 can only arrive by being read from
    // the preferences during the first frame.
    prefs.SetInt("_COINS", 1234);
    game::Util::coinsAmount = 0;
    ASSERT_TRUE(world->LoadScene(0));
    Frames(1);
    EXPECT_EQ(game::Util::coinsAmount, 1234);
    const int frames = FramesUntilScene("MainMenu");
    // A tenth of a second is 6 frames at 60 a second; the bounds allow one frame either way.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
}

TEST_F(StartupTest, EscapeHidesItsPanelOnReleaseNotWhileHeld) {
    Scenes({{"S", R"({"objects": [{"name": "Panel", "components": [{"type": "GoAwayAtEscapeKey"}]}]})"}});
    ASSERT_TRUE(world->LoadScene(0));
    engine::GameObject* panel = world->activeScene().FindByPath("Panel");
    // The key stays down for half a second, which shows that neither the press nor the holding
    // hides the panel. The release queued later takes effect in the next frame.
    keys.QueueKey(engine::KeyCode::Escape, true);
    Frames(30);
    EXPECT_TRUE(panel->activeSelf());
    keys.QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(StartupTest, TheSelfHidingOverlayGoesAfterFourSecondsButNotWhilePaused) {
    Scenes({{"S", R"({"objects": [{"name": "Overlay", "components": [{"type": "load"}]}]})"}});
    ASSERT_TRUE(world->LoadScene(0));
    engine::GameObject* overlay = world->activeScene().FindByPath("Overlay");
    // Ten seconds of frames at time scale 0 must not count towards the four seconds. Once the
    // scale is back at 1, 239 frames fall just short of 4 * 60 = 240, and two more pass it.
    engine::Time::timeScale = 0.0f;
    Frames(600);
    EXPECT_TRUE(overlay->activeSelf());
    engine::Time::timeScale = 1.0f;
    Frames(239);
    EXPECT_TRUE(overlay->activeSelf());
    Frames(2);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(StartupTest, TheNetworkAlertFollowsReachabilityEachFrame) {
    Scenes({{"S", R"({"objects": [{"name": "Checker", "components": [{"type": "internetChecker",
        "AlertCanvas": "alert"}]}, {"id": "alert", "name": "Alert"}]})"}});
    ASSERT_TRUE(world->LoadScene(0));
    engine::GameObject* alert = world->activeScene().FindByPath("Alert");
    // The alert is authored active, so the first step already has to hide it; the repeated false
    // checks that it stays up while the network stays away.
    for (bool net : {true, false, false, true}) {
        Net(net);
        Frames(1);
        EXPECT_EQ(alert->activeSelf(), !net);
    }
}

TEST_F(StartupTest, TheMoreAppsRefreshIsAskedForOnceEvery31Seconds) {
    Scenes({{"S", R"({"objects": [{"name": "Refresher", "components": [{"type": "DOYU"}]},
        {"name": "Page", "components": [{"type": "MoreAppsPage", "apps": [{"name": "Other", "link": "https://example.org"}]}]}]})"}});
    ASSERT_TRUE(world->LoadScene(0));
    auto* page = world->activeScene().FindByPath("Page")->GetComponent<engine::MoreAppsPage>();
    // 31 seconds are 1860 frames; the 5 extra keep both counts clear of the exact frame on which a
    // refresh falls due.
    Frames(31 * 60 + 5);
    EXPECT_EQ(page->refreshCount, 1);
    Frames(31 * 60);
    EXPECT_EQ(page->refreshCount, 2);
    // Two refreshes still leave a single entry for the single configured app, so the list does not
    // grow with each one.
    EXPECT_EQ(page->shown.size(), 1u);
}

TEST_F(StartupTest, WithoutAMoreAppsPageTheRefreshingEndsWithOneError) {
    Scenes({{"S", R"({"objects": [{"name": "Refresher", "components": [{"type": "DOYU"}]}]})"}});
    ASSERT_TRUE(world->LoadScene(0));
    // 70 seconds cover two 31-second periods, so refreshing that carried on after the failure
    // would have logged a second error. The routine count confirms that nothing is left waiting.
    Frames(70 * 60);
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(world->routineCount(), 0u);
}

TEST_F(StartupTest, EachDelayedTriggerRaisesTheEventAfterItsOwnDelay) {
    // The Preloader is disabled so that its own tenth-of-a-second load does not run; the menu can
    // then only come from the event calling LoadMainMenu on it.
    Scenes({{"S", R"({"objects": [{"id": "d", "name": "Delay", "components": [{"type": "DelayTriggerEvent",
        "Events": [{"target": "d", "component": "Preloader", "method": "LoadMainMenu"}]},
        {"type": "Preloader", "enabled": false}]}]})"},
            {"MainMenu", kMenu}});
    ASSERT_TRUE(world->LoadScene(0));
    Frames(1);
    engine::GameObject* delay = world->activeScene().FindByPath("Delay");
    engine::CallMethod(*delay->GetComponent("DelayTriggerEvent"), "TriggerEvent", 1.0f);
    Frames(59);
    EXPECT_EQ(ActiveScene(), "S");
    EXPECT_EQ(FramesUntilScene("MainMenu"), 1);  // raised in the 60th frame, loaded at its end
}

}  // namespace
}  // namespace roomy_test
