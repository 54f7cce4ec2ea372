/*
 * Builds the world the ad tests run in, from a scene kept as JSON text and a settings file written
 * for each test. Loading writes and rereads the settings, then creates the scene and runs one
 * frame, in which the controller asks for its first video. Network fills, network counters and the
 * reward count outlive a single test, so set-up resets them before anything loads.
 */
#include "AdsWorld.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/LinkOpener.h"

namespace roomy_test {

// Both strings must match the scene text below, whose OnVideoCompleted entry finds the component
// and its method by these names.
ROOMY_REFLECT(RewardCounter, "RewardCounter", t) { t.Method("Count", &RewardCounter::Count); }

namespace {

// The order of children matters, since tests reach them by index: under "Big", {1} is "Panel" and
// {1, 0, 0} is "Offer". Both start inactive, so the panel counts as hidden until something shows
// it.
const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "InterstitialAdTest"}, {"type": "FallbackAdsHelper"}]},
  {"name": "Analytics", "components": [{"type": "GoogleAnalytics"}]},
  {"name": "InHouse", "components": [{"type": "MainMenuIH"}]},
  {"name": "Big", "children": [{"name": "Badge"},
     {"name": "Panel", "active": false, "children": [{"name": "Card", "children": [{"name": "Offer", "active": false}]}]}]},
  {"name": "2", "children": [{"name": "Heading"}, {"name": "Slot1"}, {"name": "Slot2"}]},
  {"name": "Reward", "components": [{"type": "RewardedVideoListener",
     "OnVideoCompleted": [{"target": "counter", "component": "RewardCounter", "method": "Count"}]}]},
  {"id": "counter", "name": "Counter", "components": [{"type": "RewardCounter"}]}
]})";

}  // namespace

void AdsWorld::SetUp() {
    GameWorld::SetUp();
    engine::Application::SetHeadless(true);  // links are logged, not opened
    engine::LinkOpener::ClearHistory();
    engine::AdReadiness::Clear();
    engine::AdNetwork::ResetAll();
    RewardCounter::count = 0;
}

// The base goes last because it destroys the world and deletes the content folder.
void AdsWorld::TearDown() {
    engine::AdReadiness::Clear();
    engine::AdNetwork::ResetAll();
    engine::SettingsFile::Reload();
    engine::Application::SetHeadless(false);
    GameWorld::TearDown();
}

// The argument is pasted in unquoted, so it must be the text of a whole JSON object.
void AdsWorld::Load(const std::string& addIds) {
    std::ofstream(content / "settings.json")
        << R"({"ads": {"loadFrames": )" << kLoadFrames << R"(, "videoSeconds": 0.5}, "addIds": )" << addIds << "}";
    engine::SettingsFile::Reload();
    Scenes({{"Ads", kScene}});
    ASSERT_TRUE(world->LoadScene("Ads"));
    Frames(1);  // Start: the controller begins its first load
}

void AdsWorld::Networks(std::initializer_list<const char*> ready) {
    // Emptying all five first keeps a fill from an earlier call from lingering; an empty list
    // therefore leaves no network with a video.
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

// The named object must exist. An empty path reads that object itself, and the answer is its own
// flag, whatever its parents' flags are.
bool AdsWorld::Child(const char* name, std::initializer_list<int> path) const {
    engine::Transform* t = &engine::GameObject::Find(name)->transform();
    for (int i : path) t = &t->GetChild(static_cast<std::size_t>(i));
    return t->gameObject().activeSelf();
}

// "Offer" can keep its own flag on inside a hidden "Panel", so both are asked.
bool AdsWorld::PanelShown() const { return Child("Big", {1}) && Child("Big", {1, 0, 0}); }

}  // namespace roomy_test
