// The developer overlay's buttons: present only in developer mode, each pressed
// where it is drawn firing its own video source.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/services/ads/AppLovin.h"
#include "engine/services/ads/IronSource.h"
#include "engine/ui/detail/UiSystem.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/ads/ShowIndieAds.h"

namespace roomy_test {
namespace {

class ShowIndieAdsTest : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        engine::Screen::width = 1280;
        engine::Screen::height = 900;  // the lowest buttons reach y = 820
        world->AddSubsystem(&pointer);
        world->AddSubsystem(&ui);
    }
    void TearDown() override {
        world->RemoveSubsystem(&ui);
        world->RemoveSubsystem(&pointer);
        engine::Application::SetDeveloperMode(false);
        engine::Screen::height = 720;
        AdsWorld::TearDown();
    }
    // A tap on the middle of the button whose top is at `top` (pointer positions count from the bottom).
    void TapRow(float top) {
        const glm::vec2 at(game::ShowIndieAds::kLeft + 250.0f,
                           static_cast<float>(engine::Screen::height) - top - 35.0f);
        Frames(1);  // the buttons are drawn once before they take the pointer
        pointer.QueueMove(at);
        pointer.QueueButton(true);
        Frames(1);
        pointer.QueueButton(false);
        Frames(1);
    }
    void AddOverlay() { engine::GameObject::Create("DevAds")->AddComponent<game::ShowIndieAds>(); }

    engine::PointerState pointer;
    engine::UiSystem ui;
};

// Each row pressed where it is drawn, with every network ready and the Amazon
// flavour set: the row fires its own source, whatever the dispatcher would pick.
struct RowCase {
    const char* name;
    float top;
    bool incentLoaded;
    const char* shownBy;
    const char* loadsAgain;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class ShowIndieAdsRowTest : public ShowIndieAdsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ShowIndieAdsRowTest, EachRowFiresItsOwnSource) {
    const RowCase& c = GetParam();
    engine::Application::SetDeveloperMode(true);
    Networks({"AudienceNetwork", "IronSource", "Fallback", "AppLovin", "Chartboost"});
    Load();
    engine::PlayerPrefs::SetInt("AmazonAds", 1);
    if (c.incentLoaded) engine::AppLovin::Get().LoadNextIncentInterstitial();
    LoadsFinish();
    ASSERT_TRUE(game::InterstitialAdTest::instance->isRewardLoaded);
    AddOverlay();
    const NetworkCounts before = CountNetworks();

    TapRow(c.top);

    const Acted acted = ActedSince(before);
    EXPECT_EQ(acted.shown, c.shownBy);
    EXPECT_EQ(acted.loaded, c.loadsAgain);
    EXPECT_TRUE(engine::AdOverlay::showing());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(SentScreens().empty());
}

const RowCase kRows[] = {
    {"ShowFallback", 225, false, "Fallback", ""},
    {"ShowApplovinInterstitial", 375, false, "AppLovin", ""},
    {"ShowApplovinRewarded", 375, true, "AppLovin", "AppLovin"},
    {"ShowIronSource", 525, false, "IronSource", ""},
    {"ShowFBReward", 675, false, "AudienceNetwork", "AudienceNetwork"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ShowIndieAdsRowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowIndieAdsTest, ShowIronSourcePlaysItsVideoOnlyWhenOneIsAvailable) {
    engine::Application::SetDeveloperMode(true);
    Networks({});
    Load();
    AddOverlay();
    TapRow(525);
    EXPECT_EQ(engine::IronSource::Get().shows(), 0);
    EXPECT_FALSE(engine::AdOverlay::showing());

    engine::AdReadiness::Set("IronSource", engine::AdFill::Ready);
    TapRow(525);
    EXPECT_EQ(engine::IronSource::Get().shows(), 1);
    EXPECT_TRUE(engine::AdOverlay::showing());
}

TEST_F(ShowIndieAdsTest, WhileAVideoPlaysTheButtonsTakeNoTaps) {
    engine::Application::SetDeveloperMode(true);
    Networks({"IronSource", "Fallback"});
    Load();
    AddOverlay();
    TapRow(525);
    ASSERT_TRUE(engine::AdOverlay::showing());
    const std::size_t since = engine::Log::NextSequence();
    TapRow(225);  // Show_Fallback lies where the video is shown
    EXPECT_FALSE(engine::Log::Contains("Showing ad now...", since));
    EXPECT_FALSE(engine::Log::Contains("The ad failed to be shown.", since));
    EXPECT_TRUE(engine::AdOverlay::showing());
}

TEST_F(ShowIndieAdsTest, OutsideDeveloperModeThereAreNoButtons) {
    engine::Application::SetDeveloperMode(false);
    Networks({"IronSource"});
    Load();
    AddOverlay();
    ASSERT_FALSE(game::ShowIndieAds::Present());  // tests are not a developer build
    TapRow(525);
    EXPECT_EQ(engine::IronSource::Get().shows(), 0);
}

TEST_F(ShowIndieAdsTest, TheLastButtonOpensTheNativeAdScene) {
    engine::Application::SetDeveloperMode(true);
    Load();
    Scenes({{"Ads", R"({"objects": [{"name": "Analytics", "components": [{"type": "GoogleAnalytics"}]},
                                    {"name": "DevAds", "components": [{"type": "ShowIndieAds"}]}]})"},
            {"FacebookNative", R"({"objects": []})"}});
    ASSERT_TRUE(world->LoadScene("Ads"));
    TapRow(750);
    Frames(1);  // a load asked for in the immediate-mode pass completes in the next frame
    EXPECT_EQ(ActiveScene(), "FacebookNative");
    // The scene shown when the button was pressed is the one reported.
    std::ifstream in(engine::Application::dataPath() / engine::GoogleAnalytics::kLogFile);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("&cd=Ads&"), std::string::npos) << log;
}

}  // namespace
}  // namespace roomy_test
