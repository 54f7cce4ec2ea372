// The rewarded-video chains of both store flavours over the networks'
// readiness, "POP", a request right after a show, what each source pays, and
// the store links.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "engine/platform/detail/LinkOpener.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/services/ads/AppLovin.h"
#include "engine/ui/Text.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/core/Util.h"
#include "game/menu/MainMenuManager.h"

namespace roomy_test {
namespace {

using game::AddsCalling;

struct ChainCase {
    const char* name;
    bool amazon;
    std::initializer_list<const char*> ready;
    int pop;
    bool incentLoaded;    // AppLovin's incentivized interstitial was loaded beforehand
    int earlierRequests;  // requests made (and their videos closed) just before the one checked
    const char* shownBy;  // a network, "Big" for the in-house panel, or "" for nothing
    const char* loadsAgain;  // the network asked to load or cache afterwards, or ""
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainTest : public AdsWorld, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, ARequestShowsTheFirstSourceThatHasAVideo) {
    const ChainCase& c = GetParam();
    Networks(c.ready);
    Load();
    engine::PlayerPrefs::SetInt("AmazonAds", c.amazon ? 1 : 0);
    Pop(c.pop);
    if (c.incentLoaded) engine::AppLovin::Get().LoadNextIncentInterstitial();
    LoadsFinish();
    for (int i = 0; i < c.earlierRequests; ++i) {
        AddsCalling::Show_Rewarded_Ads();
        engine::AdOverlay::CloseVideo();
    }
    const NetworkCounts before = CountNetworks();

    AddsCalling::Show_Rewarded_Ads();

    const Acted acted = ActedSince(before);
    const std::string shown = (PanelShown() ? "Big" : "") + acted.shown;
    EXPECT_EQ(shown, c.shownBy);
    EXPECT_EQ(acted.loaded, c.loadsAgain);
    EXPECT_EQ(engine::AdOverlay::showing(), shown != "" && shown != "Big");
}

const ChainCase kChains[] = {
    // Google Play: the Audience Network video, else (with "POP" at 1) IronSource, the fallback network,
    // AppLovin's rewarded then its ordinary interstitial, and the in-house panel.
    {"PlayAudienceNetwork",
     false,
     {"AudienceNetwork", "IronSource"},
     1,
     false,
     0,
     "AudienceNetwork",
     "AudienceNetwork"},
    {"PlayAudienceNetworkWithPopOff", false, {"AudienceNetwork"}, 0, false, 0, "AudienceNetwork", "AudienceNetwork"},
    {"PlayIronSource", false, {"IronSource", "Fallback"}, 1, false, 0, "IronSource", "AudienceNetwork"},
    {"PlayFallback", false, {"Fallback", "AppLovin"}, 1, false, 0, "Fallback", "AudienceNetwork"},
    {"PlayAppLovinRewarded", false, {"AppLovin"}, 1, true, 0, "AppLovin", "AppLovinAudienceNetwork"},
    {"PlayAppLovinInterstitial", false, {"AppLovin"}, 1, false, 0, "AppLovin", "AudienceNetwork"},
    {"PlayInHousePanel", false, {}, 1, false, 0, "Big", "AudienceNetwork"},
    // "POP" not 1: nothing shown and nothing reloaded, whatever else is ready.
    {"PlayPopOffShowsNothing", false, {"IronSource", "Fallback", "AppLovin"}, 0, false, 0, "", ""},
    // Right after a show the successor is still loading: the request goes down the chain.
    {"PlayAfterAShowIronSource",
     false,
     {"AudienceNetwork", "IronSource"},
     1,
     false,
     1,
     "IronSource",
     "AudienceNetwork"},
    {"PlayAfterAShowFallback", false, {"AudienceNetwork", "Fallback"}, 1, false, 1, "Fallback", "AudienceNetwork"},
    {"PlayAfterAShowPopOff", false, {"AudienceNetwork", "IronSource"}, 0, false, 1, "", ""},
    // Amazon: Chartboost's rewarded video, AppLovin's rewarded, then (after caching Chartboost)
    // an ordinary interstitial of Chartboost or AppLovin, then the in-house panel. "POP" plays no part.
    {"AmazonChartboost", true, {"Chartboost", "AppLovin"}, 0, true, 0, "Chartboost", "Chartboost"},
    {"AmazonAppLovinRewarded", true, {"AppLovin"}, 0, true, 0, "AppLovin", "AppLovin"},
    {"AmazonChartboostInterstitialAfterAShow", true, {"Chartboost"}, 1, false, 1, "Chartboost", "Chartboost"},
    {"AmazonAppLovinInterstitial", true, {"AppLovin"}, 0, false, 0, "AppLovin", "Chartboost"},
    {"AmazonInHousePanel", true, {}, 0, false, 0, "Big", "Chartboost"},
    // Every network ready but Chartboost's rewarded video, just shown: the order of the later steps.
    {"AmazonAppLovinRewardedBeforeAnyInterstitial",
     true,
     {"Chartboost", "AppLovin"},
     0,
     true,
     1,
     "AppLovin",
     "AppLovin"},
    {"AmazonChartboostInterstitialBeforeAppLovins",
     true,
     {"Chartboost", "AppLovin"},
     0,
     false,
     1,
     "Chartboost",
     "Chartboost"},
};

INSTANTIATE_TEST_SUITE_P(Flavours, ChainTest, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

// What the player gets for each source, asked for from the menu's reward button
// and played to its end: a rewarded video pays 200 once; an ordinary
// interstitial and the in-house panel pay nothing, however long they stay up.
struct PayCase {
    const char* name;
    bool amazon;
    std::initializer_list<const char*> ready;
    bool incentLoaded;
    int earlierRequests;  // closed at once: an early close pays nothing either
    const char* shownBy;
    int coins;
};

void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class PayTest : public AdsWorld, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayTest, OnlyARewardedVideoWatchedToTheEndPays) {
    const PayCase& c = GetParam();
    Networks(c.ready);
    Load("{}", true);
    engine::PlayerPrefs::SetInt("AmazonAds", c.amazon ? 1 : 0);
    Pop(1);
    if (c.incentLoaded) engine::AppLovin::Get().LoadNextIncentInterstitial();
    LoadsFinish();
    game::MainMenuManager& menu = *engine::GameObject::Find("Menu")->GetComponent<game::MainMenuManager>();
    ASSERT_EQ(Errors(), 0u);  // the menu started and shows its balance
    ASSERT_EQ(game::Util::coinsAmount, 1000);
    for (int i = 0; i < c.earlierRequests; ++i) {
        menu.ShowRewardedAds();
        ASSERT_TRUE(engine::AdOverlay::showing());
        engine::AdOverlay::CloseVideo();
    }
    const NetworkCounts before = CountNetworks();

    menu.ShowRewardedAds();
    ASSERT_EQ((PanelShown() ? "Big" : "") + ActedSince(before).shown, c.shownBy);
    WatchAndClose();
    Frames(30);

    EXPECT_EQ(game::Util::coinsAmount, c.coins);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_COINS", 1000), c.coins);  // the stored balance
    EXPECT_EQ(engine::GameObject::Find("CoinsText")->GetComponent<engine::Text>()->text, std::to_string(c.coins));
}

const PayCase kPays[] = {
    {"PlayAudienceNetwork", false, {"AudienceNetwork"}, false, 0, "AudienceNetwork", 1200},
    {"PlayIronSource", false, {"IronSource"}, false, 0, "IronSource", 1200},
    {"PlayFallback", false, {"Fallback"}, false, 0, "Fallback", 1200},
    {"PlayAppLovinRewarded", false, {"AppLovin"}, true, 0, "AppLovin", 1200},
    {"PlayAppLovinInterstitial", false, {"AppLovin"}, false, 0, "AppLovin", 1000},
    {"PlayInHousePanel", false, {}, false, 0, "Big", 1000},
    {"PlayAfterAnEarlyClose", false, {"AudienceNetwork", "IronSource"}, false, 1, "IronSource", 1200},
    {"AmazonChartboostRewarded", true, {"Chartboost"}, false, 0, "Chartboost", 1200},
    {"AmazonAppLovinRewarded", true, {"AppLovin"}, true, 0, "AppLovin", 1200},
    {"AmazonChartboostInterstitial", true, {"Chartboost"}, false, 1, "Chartboost", 1000},
    {"AmazonAppLovinInterstitial", true, {"AppLovin"}, false, 0, "AppLovin", 1000},
    {"AmazonInHousePanel", true, {}, false, 0, "Big", 1000},
};

INSTANTIATE_TEST_SUITE_P(Sources, PayTest, ::testing::ValuesIn(kPays),
                         [](const auto& info) { return std::string(info.param.name); });

class LinksTest : public AdsWorld {};

TEST_F(LinksTest, TheRatingLinkNamesThePackageInTheFlavoursStoreAndReportsRU) {
    const struct {
        int amazonAds;
        const char* link;
    } cases[] = {
        {0, "https://play.google.com/store/apps/details?id=com.roomy.test"},
        {1, "amzn://apps/android?p=com.roomy.test"},
    };
    Load();
    engine::Application::SetIdentifier("com.roomy.test");
    for (const auto& c : cases) {
        engine::LinkOpener::ClearHistory();
        engine::PlayerPrefs::SetInt("AmazonAds", c.amazonAds);
        const std::size_t reports = engine::GoogleAnalytics::instance->screens().size();
        AddsCalling::Show_Rating();
        ASSERT_EQ(engine::LinkOpener::History().size(), 1u);
        EXPECT_EQ(engine::LinkOpener::History()[0].url, c.link);
        EXPECT_EQ(engine::GoogleAnalytics::instance->screens().size(), reports + 1);
        EXPECT_EQ(engine::GoogleAnalytics::instance->screens().back(), "RU");
    }
    engine::Application::SetIdentifier("com.roomy.game");
}

TEST_F(LinksTest, MoreGamesOpensTheSettingOnGooglePlayAndTheStorePageOnAmazon) {
    Load(R"({"MoreGamesURL": "https://example.org/more"})");
    AddsCalling::More_Games();
    engine::PlayerPrefs::SetInt("AmazonAds", 1);
    AddsCalling::More_Games();
    ASSERT_EQ(engine::LinkOpener::History().size(), 2u);
    EXPECT_EQ(engine::LinkOpener::History()[0].url, "https://example.org/more");
    EXPECT_EQ(engine::LinkOpener::History()[1].url, "amzn://apps/android?p=com.roomy.game");
    EXPECT_EQ(engine::GoogleAnalytics::instance->screens(), std::vector<std::string>{"RU"});
}

TEST_F(LinksTest, AnEmptyMoreGamesUrlGoesToTheOpenerUnchangedWhichRefusesIt) {
    Load();
    AddsCalling::More_Games();
    EXPECT_TRUE(engine::LinkOpener::History().empty());
    EXPECT_TRUE(Logged("Refused to open link \"\": only http, https, amzn and mailto links are opened"));
}

TEST_F(LinksTest, ARatingWithoutAStatisticsClientStillOpensTheLink) {
    Load();
    engine::Destroy(engine::GameObject::Find("Analytics"));
    Frames(1);
    EXPECT_THROW(AddsCalling::Show_Rating(), engine::MissingReference);
    EXPECT_EQ(engine::LinkOpener::History().size(), 1u);
}

}  // namespace
}  // namespace roomy_test
