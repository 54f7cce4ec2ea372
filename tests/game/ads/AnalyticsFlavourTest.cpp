// The statistics client's settings by store flavour, as the collector sees them
// in the first report of a menu visit. The menu is laid out as the shipped one:
// its controller and the statistics client come before the ad set-up that
// writes the flavour.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"

namespace roomy_test {
namespace {

struct FlavourCase {
    const char* name;
    int storedFlavour;  // "AmazonAds" before the visit; -1 for a fresh install
    bool isAmazon;      // the ad set-up's switch in the menu
    const char* property;
    const char* version;
    const char* logLine;
};

void PrintTo(const FlavourCase& c, std::ostream* os) { *os << c.name; }

std::string Menu(bool amazon) {
    return std::string(R"({"objects": [)") + AdsWorld::kMenuObjects + R"(,
  {"name": "Analytics", "components": [{"type": "GoogleAnalytics"}]},
  {"name": "AdsManager", "components": [{"type": "Adds", "IsAmazon": )" +
           (amazon ? "true" : "false") + "}]}]}";
}

class AnalyticsFlavourTest : public AdsWorld, public ::testing::WithParamInterface<FlavourCase> {};

TEST_P(AnalyticsFlavourTest, TheFirstReportOfAMenuVisitCarriesTheFlavourItsSetUpWrites) {
    const FlavourCase& c = GetParam();
    std::ofstream(content / "settings.json")
        << R"({"addIds": {"propertyID": "UA-PLAY-1", "AmazonPropertyID": "UA-AMAZON-2"}})";
    engine::SettingsFile::Reload();
    if (c.storedFlavour >= 0) engine::PlayerPrefs::SetInt("AmazonAds", c.storedFlavour);
    Scenes({{"MainMenu", Menu(c.isAmazon)}});

    ASSERT_TRUE(world->LoadScene("MainMenu"));
    Frames(1);

    const auto hits = SentHits();
    ASSERT_EQ(hits.size(), 1u);
    const std::map<std::string, std::string> expected = {{"v", "1"},
                                                         {"t", "screenview"},
                                                         {"cd", "Main Menu"},
                                                         {"tid", c.property},
                                                         {"av", c.version},
                                                         {"an", "1"},
                                                         {"aid", "1"},
                                                         {"cid", engine::Application::deviceUniqueIdentifier()},
                                                         {"sr", std::to_string(engine::Screen::width) + "x" +
                                                                    std::to_string(engine::Screen::height)}};
    EXPECT_EQ(hits[0], expected);
    EXPECT_TRUE(Logged(c.logLine));
    EXPECT_FALSE(Logged(c.isAmazon ? "AndroidAnalytics" : "AmazonAnalytics"));
    EXPECT_EQ(Errors(), 0u);
}

const FlavourCase kFlavours[] = {
    {"FreshAmazonInstall", -1, true, "UA-AMAZON-2", "Amazon", "AmazonAnalytics"},
    {"FreshGooglePlayInstall", -1, false, "UA-PLAY-1", "Android", "AndroidAnalytics"},
    {"AmazonInstallNowAGooglePlayBuild", 1, false, "UA-PLAY-1", "Android", "AndroidAnalytics"},
    {"AmazonInstallAgain", 1, true, "UA-AMAZON-2", "Amazon", "AmazonAnalytics"},
};

INSTANTIATE_TEST_SUITE_P(Flavours, AnalyticsFlavourTest, ::testing::ValuesIn(kFlavours),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
