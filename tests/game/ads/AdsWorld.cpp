/*
 * Builds the scene, settings and network states that the ad tests run on, and reads back what
 * happened. Tests choose which networks have a video, call Load to write the settings and start
 * the scene, then compare counter snapshots taken before and after a request. The readiness table
 * and the network objects are shared by the whole process, so they are reset both before and after
 * each test. Statistics are checked through the log file the client writes, parsed back into
 * fields.
 */
#include "AdsWorld.h"

#include <sstream>

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/LinkOpener.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/services/ads/AppLovin.h"
#include "engine/services/ads/AudienceNetwork.h"
#include "engine/services/ads/Chartboost.h"
#include "engine/services/ads/Fallback.h"
#include "engine/services/ads/IronSource.h"
#include "game/ads/Adds.h"
#include "game/ads/BundleIdList.h"
#include "game/ads/InterstitialAdTest.h"

namespace roomy_test {

// Registers the names by which the "Reward" listener in kScene reaches this counter; a rename here
// must be made there too.
ROOMY_REFLECT(RewardCounter, "RewardCounter", t) { t.Method("Count", &RewardCounter::Count); }

namespace {

// Left open on purpose: Load appends the optional menu objects and the closing "]}". The order of
// children matters, since PanelShown finds "Panel" as child 1 of "Big" and "Offer" as child 0 of
// its child 0.
const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "InterstitialAdTest"}, {"type": "FallbackAdsHelper"}]},
  {"name": "Analytics", "components": [{"type": "GoogleAnalytics"}]},
  {"name": "InHouse", "components": [{"type": "MainMenuIH"}]},
  {"name": "Big", "children": [{"name": "Badge"},
     {"name": "Panel", "active": false, "children": [{"name": "Card", "children": [{"name": "Offer", "active": false}]}]}]},
  {"name": "2", "children": [{"name": "Heading"}, {"name": "Slot1"}, {"name": "Slot2"}]},
  {"name": "Reward", "components": [{"type": "RewardedVideoListener",
     "OnVideoCompleted": [{"target": "counter", "component": "RewardCounter", "method": "Count"}]}]},
  {"id": "counter", "name": "Counter", "components": [{"type": "RewardCounter"}]})";

}  // namespace

// A main menu whose reward listener pays into the coin balance, as the shipped menu's does.
const char* AdsWorld::kMenuObjects = R"(
  {"id": "menu", "name": "Menu", "components": [{"type": "MainMenuManager", "mainPanel": "main",
     "modeSelectPanel": "mode", "levelSelectPanel": "decor", "trashLevelSelectPanel": "trash",
     "loadingPanel": "loading", "coinsAmountText": "coins", "soundBtnImg": "sound"}]},
  {"id": "main", "name": "MainPanel"},
  {"id": "mode", "name": "ModeSelectPanel", "active": false},
  {"id": "decor", "name": "LevelSelectPanel", "active": false},
  {"id": "trash", "name": "TrashLevelSelectPanel", "active": false},
  {"id": "loading", "name": "LoadingPanel", "active": false},
  {"id": "coins", "name": "CoinsText", "components": [{"type": "Text"}]},
  {"id": "sound", "name": "SoundButton", "components": [{"type": "Image"}]},
  {"name": "MenuReward", "components": [{"type": "RewardedVideoListener",
     "OnVideoCompleted": [{"target": "menu", "component": "MainMenuManager", "method": "RewardCoins"}]}]})";

namespace {

// The map iterates in name order, which fixes how ActedSince joins names: AppLovin comes before
// AudienceNetwork.
std::map<std::string, engine::AdNetwork*> AllNetworks() {
    return {{"AudienceNetwork", &engine::AudienceNetwork::Get()},
            {"IronSource", &engine::IronSource::Get()},
            {"Fallback", &engine::Fallback::Get()},
            {"AppLovin", &engine::AppLovin::Get()},
            {"Chartboost", &engine::Chartboost::Get()}};
}

// Turns each %XX into its byte, so "a%20b" gives "a b". A '%' with fewer than two characters after
// it is copied as it stands, and so is '+'.
std::string UrlDecoded(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

void AdsWorld::SetUp() {
    GameWorld::SetUp();
    engine::Application::SetHeadless(true);  // links are logged, not opened
    engine::LinkOpener::ClearHistory();
    engine::AdReadiness::Clear();
    engine::AdNetwork::ResetAll();
    RewardCounter::count = 0;
}

void AdsWorld::TearDown() {
    engine::AdReadiness::Clear();
    engine::AdNetwork::ResetAll();
    engine::SettingsFile::Reload();
    engine::Application::SetHeadless(false);
    GameWorld::TearDown();
    // The world's end destroyed these; the handles go too, so no later test meets them.
    game::InterstitialAdTest::instance = nullptr;
    game::Adds::kept = nullptr;
    game::BundleIdList::instance = nullptr;
}

// addIds is pasted in as raw JSON, so it must be a complete value such as "{}". The settings are
// written and reloaded before the scene loads, so that its components start with them.
void AdsWorld::Load(const std::string& addIds, bool withMenu) {
    std::ofstream(content / "settings.json")
        << R"({"ads": {"loadFrames": )" << kLoadFrames << R"(, "videoSeconds": 0.5}, "addIds": )" << addIds << "}";
    engine::SettingsFile::Reload();
    Scenes({{"Ads", std::string(kScene) + (withMenu ? std::string(",") + kMenuObjects : "") + "]}"}});
    // A failure here returns from Load only; the calling test carries on.
    ASSERT_TRUE(world->LoadScene("Ads"));
    Frames(1);  // Start: the controller begins its first load
}

// Replaces the whole set: a network not listed becomes Empty, even if an earlier call made it
// Ready. The order of the list does not matter.
void AdsWorld::Networks(std::initializer_list<const char*> ready) {
    for (const char* n : {"AudienceNetwork", "IronSource", "Fallback", "AppLovin", "Chartboost"}) {
        engine::AdReadiness::Set(n, engine::AdFill::Empty);
    }
    for (const char* n : ready) engine::AdReadiness::Set(n, engine::AdFill::Ready);
}

void AdsWorld::Pop(int value) { engine::PlayerPrefs::SetInt("POP", value); }

void AdsWorld::WatchAndClose() {
    Frames(40);  // 0.5 s of video at 60 frames a second, and some
    engine::AdOverlay::CloseVideo();
}

// Follows child indices down from the named object, which must exist; an empty path checks that
// object itself. Only the object's own flag is read, so an inactive parent does not show in the
// result.
bool AdsWorld::Child(const char* name, std::initializer_list<int> path) const {
    engine::Transform* t = &engine::GameObject::Find(name)->transform();
    for (int i : path) t = &t->GetChild(static_cast<std::size_t>(i));
    return t->gameObject().activeSelf();
}

// Gives one map per line of the log, and none if the file cannot be opened. A repeated key keeps
// its last value.
std::vector<std::map<std::string, std::string>> AdsWorld::SentHits() const {
    std::vector<std::map<std::string, std::string>> hits;
    std::ifstream in(engine::Application::dataPath() / engine::GoogleAnalytics::kLogFile);
    for (std::string line; std::getline(in, line);) {
        std::map<std::string, std::string>& hit = hits.emplace_back();
        std::istringstream fields(line);
        for (std::string pair; std::getline(fields, pair, '&');) {
            const auto eq = pair.find('=');
            // Decoding comes after the split, so an encoded %26 or %3D inside a value is not taken
            // for a separator. A field without '=' is stored whole as a key with an empty value.
            hit[pair.substr(0, eq)] = eq == std::string::npos ? "" : UrlDecoded(pair.substr(eq + 1));
        }
    }
    return hits;
}

std::vector<std::string> AdsWorld::SentScreens() const {
    std::vector<std::string> screens;
    // A hit without "cd" adds an empty string, so the result keeps one entry per hit, in order.
    for (auto& hit : SentHits()) screens.push_back(hit["cd"]);
    return screens;
}

AdsWorld::NetworkCounts AdsWorld::CountNetworks() {
    NetworkCounts counts;
    for (auto& [name, n] : AllNetworks()) counts[name] = {n->shows(), n->loads()};
    return counts;
}

// Joins names without a separator and adds each at most once, however far its count rose. If
// AppLovin and AudienceNetwork both loaded since the snapshot, loaded is
// "AppLovinAudienceNetwork". The snapshot must come from CountNetworks, as at() throws for a
// missing name.
AdsWorld::Acted AdsWorld::ActedSince(const NetworkCounts& before) {
    Acted acted;
    for (auto& [name, n] : AllNetworks()) {
        const std::pair<int, int>& then = before.at(name);
        if (n->shows() > then.first) acted.shown += name;
        if (n->loads() > then.second) acted.loaded += name;
    }
    return acted;
}

// Both flags are needed because Child ignores parents: "Panel" and the "Offer" inside it each
// start inactive in kScene.
bool AdsWorld::PanelShown() const { return Child("Big", {1}) && Child("Big", {1, 0, 0}); }

}  // namespace roomy_test
