// The ad set-up: the flavour keys on creation, one set of ad objects across
// menu visits, and the shared holder of the more-apps lists.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "engine/platform/Application.h"
#include "engine/services/ads/AppLovin.h"
#include "engine/services/ads/IronSource.h"
#include "game/ads/Adds.h"
#include "game/ads/BundleIdList.h"
#include "game/ads/InterstitialAdTest.h"

namespace roomy_test {
namespace {

// All three components sit on one object, whose tag lets a later test count the copies. The flag
// is spliced in as a bare JSON word, so true gives "IsAmazon": true and not a string.
std::string MenuWithAds(bool amazon) {
    return std::string(
               R"({"objects": [{"name": "Ads", "tag": "AdsObject", "components": [{"type": "Adds", "IsAmazon": )") +
           (amazon ? "true" : "false") + R"(}, {"type": "InterstitialAdTest"}, {"type": "BundleIdList"}]}]})";
}

class AddsTest : public AdsWorld {};

// Amazon runs first on purpose: preferences last through the loop, so the second pass finds
// AmazonAds at 1 and has to overwrite it with 0.
TEST_F(AddsTest, CreationWritesTheFlavourAndPopAndTheFirstFrameStartsTheNetworks) {
    for (bool amazon : {true, false}) {
        Scenes({{"Menu", MenuWithAds(amazon)}});
        std::ofstream(content / "settings.json") << R"({"addIds": {"Appkey": "is-key", "AppLovinSdkKey": "al-key"}})";
        // The reload has to come before the scene loads, because the IronSource key is expected
        // straight after loading, before a frame has run.
        engine::SettingsFile::Reload();
        // Starting from 0 shows that the 1 read below was written while the scene loaded.
        engine::PlayerPrefs::SetInt("POP", 0);
        ASSERT_TRUE(world->LoadScene("Menu"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("AmazonAds", -1), amazon ? 1 : 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("POP", -1), 1);
        EXPECT_EQ(engine::IronSource::Get().appKey(), "is-key");
        Frames(1);
        EXPECT_EQ(engine::AppLovin::Get().sdkKey(), "al-key");
        EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::kNeverSleep);
    }
}

TEST_F(AddsTest, AnotherMenuVisitKeepsOneSetOfAdObjects) {
    Scenes({{"Menu", MenuWithAds(false)}, {"Room", R"({"objects": []})"}});
    ASSERT_TRUE(world->LoadScene("Menu"));
    Frames(1);
    game::InterstitialAdTest* first = game::InterstitialAdTest::instance.TryGet();
    ASSERT_NE(first, nullptr);
    // With the first load the path is Menu, Room, Menu, Room, Menu, so the scene file offers a
    // further AdsObject twice.
    for (const char* scene : {"Room", "Menu", "Room", "Menu"}) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    // The checks complete each other: the pointer shows that the first controller survived, the
    // tag count that no duplicate stayed beside it, and the last line that the survivor still
    // works.
    EXPECT_EQ(game::InterstitialAdTest::instance.TryGet(), first);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("AdsObject").size(), 1u);
    EXPECT_TRUE(first->isActiveAndEnabled());
}

// Here the newcomer wins, unlike the ad controller above, where the first one stays. "A" is still
// in the scene when "B" takes over the shared instance.
TEST_F(AddsTest, ANewBundleIdListReplacesTheSharedOne) {
    Scenes({{"Lists", R"({"objects": [{"name": "A", "components": [{"type": "BundleIdList", "urls": ["a"]}]}]})"}});
    ASSERT_TRUE(world->LoadScene("Lists"));
    EXPECT_EQ(game::BundleIdList::instance->urls, std::vector<std::string>{"a"});
    engine::GameObject* b = engine::GameObject::Create("B");
    b->AddComponent<game::BundleIdList>()->urls = {"b"};
    Frames(1);
    EXPECT_EQ(game::BundleIdList::instance->urls, std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace roomy_test
