/*
 * Turns a scene's request for a video, the store page or more games into calls on the ad services
 * and the platform. The store flavour is read from PlayerPrefs when a request depends on it, so
 * nothing is kept here between calls. A rewarded request goes either to the shared
 * InterstitialAdTest or down a chain of networks that stops at the first one with something ready
 * and ends at the in-house panel.
 */
#include "game/ads/AddsCalling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/services/ads/AppLovin.h"
#include "engine/services/ads/Chartboost.h"
#include "engine/ui/Toast.h"
#include "game/ads/AddIds.h"
#include "game/ads/InterstitialAdTest.h"

namespace game {
namespace {
bool IsAmazon() { return engine::PlayerPrefs::GetInt(AddsCalling::kAmazonAds, 0) != 0; }
}  // namespace

void AddsCalling::Show_Rewarded_Ads() {
    if (IsAmazon()) {
        Amazon_Show_Rewarded_Ads();
        return;
    }
    // A run started straight in a level (--scene) never loaded the menu's ads manager.
    InterstitialAdTest* ads = InterstitialAdTest::instance.TryGet();
    if (!ads) {
        engine::Log::Warning("No ads manager in this run: no rewarded video to show");
        engine::Toast::Show(kNoVideo);
        return;
    }
    ads->ShowRewarded();
}

void AddsCalling::Amazon_Show_Rewarded_Ads() {
    engine::Chartboost& chartboost = engine::Chartboost::Get();
    engine::AppLovin& appLovin = engine::AppLovin::Get();
    const std::string location = engine::Chartboost::kDefaultLocation;
    if (chartboost.HasRewardedVideo(location)) {
        chartboost.ShowRewardedVideo(location);
        // Asks for the next video right after showing this one, so a later request can find one
        // ready.
        chartboost.CacheRewardedVideo(location);
        return;
    }
    // False holds back AppLovin's preloaded interstitial, which is tried below, after
    // Chartboost's.
    if (ShowAppLovin(false)) return;
    // No rewarded video was ready, so one is requested for a later call while this one goes on to
    // the interstitials.
    chartboost.CacheRewardedVideo(location);
    if (chartboost.HasInterstitial(location)) {
        chartboost.ShowInterstitial(location);
        return;
    }
    if (appLovin.HasPreloadedInterstitial()) {
        appLovin.ShowInterstitial();
        return;
    }
    ShowInHousePanel();
}

bool AddsCalling::ShowAppLovin(bool orInterstitial) {
    engine::AppLovin& appLovin = engine::AppLovin::Get();
    if (appLovin.IsIncentReady()) {
        appLovin.ShowRewardedInterstitial();
        appLovin.LoadNextIncentInterstitial();
        return true;
    }
    if (!orInterstitial || !appLovin.HasPreloadedInterstitial()) return false;
    appLovin.ShowInterstitial();
    return true;
}

void AddsCalling::ShowInHousePanel() {
    engine::GameObject* big = engine::GameObject::Find("Big");
    if (!big) return;
    engine::Transform& panel = big->transform().GetChild(1);
    // The panel and its grandchild are switched on; the child between them keeps its own state.
    panel.gameObject().SetActive(true);
    panel.GetChild(0).GetChild(0).gameObject().SetActive(true);
}

std::string AddsCalling::RatingLink() {
    // The package identifier goes in as it is: it is the game's own setting.
    return (engine::PlayerPrefs::GetInt(kAmazonAds, 0) == 1 ? kAmazonStoreLink : kPlayStoreLink) +
           engine::Application::identifier();
}

void AddsCalling::Show_Rating() {
    engine::Application::OpenURL(RatingLink());
    engine::GoogleAnalytics::instance->LogScreen("RU");
}

void AddsCalling::More_Games() {
    // On Amazon the game's own store page takes the place of the more-games link, and the visit is
    // logged as "RU" too.
    if (IsAmazon()) {
        Show_Rating();
        return;
    }
    engine::Application::OpenURL(AddIds::MoreGamesURL());
}

}  // namespace game
