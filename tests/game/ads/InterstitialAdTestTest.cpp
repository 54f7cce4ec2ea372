// The shared video controller's callbacks over two video objects, the
// fallback helper, the in-house panel clean-up, the rating prompt and what a
// video pays.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "engine/platform/detail/LinkOpener.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/services/ads/AudienceNetwork.h"
#include "engine/services/ads/Fallback.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/FallbackAdsHelper.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/ads/MainMenuIH.h"
#include "game/core/Util.h"

namespace roomy_test {
namespace {

using game::InterstitialAdTest;

const char* kDestroyedLine = "Rewarded video activity destroyed without being closed first.";

// Networks is called before Load in these tests because the controller requests its first video on
// its own once the scene is loaded. A fill set later could miss that request.
class VideoControllerTest : public AdsWorld {
protected:
    // Dereferences the shared instance without a check, so a test must call Load first.
    InterstitialAdTest& Controller() { return *InterstitialAdTest::instance; }
    // Log lines from the controller's callbacks since `since`, in order.
    std::vector<std::string> LinesSince(std::size_t since) {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Lines()) {
            // Leaving out the first letter matches both "Rewarded video ad did close." and
            // "Showing a rewarded video from...". The sequence test drops lines logged before the
            // step under test.
            if (line.sequence >= since && line.text.find("ewarded") != std::string::npos) out.push_back(line.text);
        }
        return out;
    }
};

TEST_F(VideoControllerTest, TheOldVideosLateCloseSetsDidCloseAfterTheSuccessorLoaded) {
    Networks({"AudienceNetwork"});
    Load();
    LoadsFinish();
    ASSERT_TRUE(Controller().isRewardLoaded);
    // Held weakly so that the test does not keep the old video alive. A shared pointer here would
    // mean expired() below could never be true.
    std::weak_ptr<engine::RewardedVideoAd> shown = Controller().rewardedVideoAd;

    const std::size_t since = engine::Log::NextSequence();
    Controller().ShowRewarded();
    // If the old video were already released, lock() would give null, and this would still prove
    // that a successor exists.
    EXPECT_NE(Controller().rewardedVideoAd, shown.lock());  // the successor exists at once
    EXPECT_FALSE(Controller().isRewardLoaded);
    LoadsFinish();  // the successor loads while the old video still plays
    EXPECT_TRUE(Controller().isRewardLoaded);
    // Checked just before the close, so a true value afterwards can only come from WatchAndClose,
    // not from the successor's load.
    EXPECT_FALSE(Controller().didClose);
    WatchAndClose();

    EXPECT_TRUE(Controller().didClose);        // set by the old video's close
    EXPECT_TRUE(Controller().isRewardLoaded);  // the successor is still ready to show
    EXPECT_TRUE(shown.expired() || shown.lock()->disposed());
    // The order is the proof of the overlap: the successor's "loaded" line falls between the old
    // video's impression and its validation. The whole list is compared, so an extra matching line
    // fails too.
    const std::vector<std::string> expected = {"Showing a rewarded video from Audience Network",
                                               "RewardedVideo ad logged impression.", "RewardedVideo ad loaded.",
                                               "Rewarded video ad validated by server",
                                               "Rewarded video ad did close."};
    EXPECT_EQ(LinesSince(since), expected);
}

TEST_F(VideoControllerTest, TheActivityEndingLogsOnlyWhenTheVideoWasNotClosed) {
    Networks({"AudienceNetwork"});
    Load();
    LoadsFinish();
    Controller().ShowRewarded();
    WatchAndClose();
    Frames(2);  // the activity ends a frame after the close
    // Logged searches everything since the test began, so this absence has to be checked before
    // the second half produces the same line.
    EXPECT_FALSE(Logged(kDestroyedLine));

    // The screen torn down under a playing video: no close comes, the activity line does.
    Controller().ShowRewarded();
    LoadsFinish();  // the successor's load clears didClose
    // The first video's close left didClose true. If it were still true, the teardown below would
    // pass for a normal close and log nothing.
    ASSERT_FALSE(Controller().didClose);
    engine::Destroy(engine::GameObject::Find(engine::AdOverlay::kObjectName));
    Frames(1);
    EXPECT_TRUE(Logged(kDestroyedLine));
    EXPECT_TRUE(Logged("Game should resume. User should not get a reward."));
    // Showing a video sets the time scale to 0, so the game must be resumed on this path as well,
    // although no close arrives.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(VideoControllerTest, AFailedLoadLogsTheNetworksErrorAndIsNotRetried) {
    engine::AdReadiness::Set("AudienceNetwork", engine::AdFill::Fail);
    Load();
    LoadsFinish();
    // A load takes 3 frames, so 20 more leave room for several retries, each of which would raise
    // loads() above 1.
    Frames(20);
    EXPECT_TRUE(Logged("RewardedVideo ad failed to load with error: Network error: the ad request timed out"));
    EXPECT_EQ(engine::AudienceNetwork::Get().loads(), 1);
    EXPECT_FALSE(Controller().isRewardLoaded);
}

TEST_F(VideoControllerTest, AVideoPaysOnlyWhenWatchedToTheEndAndPausesTheGameMeanwhile) {
    Networks({"AudienceNetwork"});
    Load();
    LoadsFinish();
    Controller().ShowRewarded();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Ten frames are less than the half-second video, so CloseVideo cuts it short and the reward
    // is withheld.
    Frames(10);
    engine::AdOverlay::CloseVideo();
    EXPECT_EQ(RewardCounter::count, 0);
    EXPECT_TRUE(Logged("Rewarded video ad not validated, or no response from server"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // The successor was requested when the first video was shown; this makes sure it is ready
    // before the next show.
    LoadsFinish();
    Controller().ShowRewarded();
    WatchAndClose();
    EXPECT_EQ(RewardCounter::count, 1);
    // Leaves time for a late or repeated payment, which would take the count to 2.
    Frames(60);
    EXPECT_EQ(RewardCounter::count, 1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(VideoControllerTest, AReadyFallbackPlacementSetsPopEvenWhenItWasOff) {
    Networks({"Fallback"});
    Load();
    Pop(0);
    game::FallbackAdsHelper::ShowAd("video");
    // The default of -1 keeps a missing key from being mistaken for a stored 0 or 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("POP", -1), 1);
    EXPECT_TRUE(Logged("Showing ad now..."));
    EXPECT_EQ(engine::Fallback::Get().shows(), 1);
}

TEST_F(VideoControllerTest, AnUnreadyPlacementWithPopOffShowsNothing) {
    // Another network is ready, which shows that the helper does not turn to it when its own
    // placement is not.
    Networks({"AppLovin"});
    Load();
    Pop(0);
    game::FallbackAdsHelper::ShowAd();
    EXPECT_TRUE(Logged("Unable to show ad. The ad placement zone default is not ready."));
    EXPECT_FALSE(engine::AdOverlay::showing());
    EXPECT_FALSE(PanelShown());
}

TEST_F(VideoControllerTest, TheFallbackResultRunsItsHandlerThenContinue) {
    const struct {
        engine::Fallback::ShowResult result;
        const char* line;
        const char* handlers;
    } cases[] = {
        {engine::Fallback::ShowResult::Finished, "The ad was successfully shown.", "finished,continue"},
        {engine::Fallback::ShowResult::Skipped, "The ad was skipped before reaching the end.", "skipped,continue"},
        {engine::Fallback::ShowResult::Failed, "The ad failed to be shown.", "failed,continue"},
    };
    Load();
    for (const auto& c : cases) {
        std::string ran;
        // Each handler appends its name to ran, with a comma only if something ran before it. For
        // Finished, ran goes from "" to "finished" to "finished,continue", so the comparison
        // checks the order as well as the choice.
        auto note = [&ran](const char* what) {
            return [&ran, what] { ran += (ran.empty() ? "" : ",") + std::string(what); };
        };
        // The handlers are matched by position: finished, skipped, failed, continue. Reordering
        // the fields of Handlers would silently swap them here.
        game::FallbackAdsHelper::Handlers handlers{note("finished"), note("skipped"), note("failed"),
                                                   note("continue")};
        game::FallbackAdsHelper::HandleShowResult(c.result, handlers);
        EXPECT_EQ(ran, c.handlers);
        EXPECT_TRUE(Logged(c.line));
        game::FallbackAdsHelper::HandleShowResult(c.result, {});  // absent handlers are skipped
    }
}

TEST_F(VideoControllerTest, DisablingMainMenuIHHidesThePanelAFailedRequestShowedAndPaysNothing) {
    // With no network ready and POP on, the request below ends in the in-house panel, which the
    // clean-up needs to have something to hide.
    Networks({});
    Load("{}", true);
    Pop(1);
    game::AddsCalling::Show_Rewarded_Ads();
    ASSERT_TRUE(PanelShown());
    engine::GameObject::Find("InHouse")->GetComponent<game::MainMenuIH>()->SetEnabled(false);
    // The numbers are child indexes from zero at each level, so {1, 0, 0} is the first child of
    // the first child of the second child.
    EXPECT_FALSE(Child("Big", {1}));
    EXPECT_FALSE(Child("Big", {1, 0, 0}));
    EXPECT_FALSE(Child("2", {1}));
    EXPECT_FALSE(Child("2", {2}));
    EXPECT_TRUE(Child("2", {0}));
    Frames(60);
    EXPECT_EQ(RewardCounter::count, 0);
    EXPECT_EQ(game::Util::coinsAmount, 1000);
    // The default equals the starting 1000, so this holds whether the key was never written or
    // still stores 1000.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_COINS", 1000), 1000);
}

TEST_F(VideoControllerTest, TheRatingPromptOpensTheStorePageAndReportsRUThenRURWhilePopIsOn) {
    const struct {
        int pop;
        std::size_t links;
        std::vector<std::string> reports;
    } cases[] = {
        {1, 1, {"RU", "RUR"}},
        {0, 0, {}},
    };
    Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pop);
        // The link history and the report file both outlast a pass of the loop. Without clearing
        // them, the case with POP off would find the link and the "RU" and "RUR" reports of the
        // one before.
        engine::LinkOpener::ClearHistory();
        std::filesystem::remove(engine::Application::dataPath() / engine::GoogleAnalytics::kLogFile);
        Pop(c.pop);
        engine::GameObject::Find("InHouse")->GetComponent<game::MainMenuIH>()->ShowRNow();
        EXPECT_EQ(engine::LinkOpener::History().size(), c.links);
        EXPECT_EQ(SentScreens(), c.reports);
    }
}

}  // namespace
}  // namespace roomy_test
