/*
 * Simulates AppLovin on top of AdNetwork, with one slot per ad type. PlaySlot's last argument is
 * false for the rewarded slot, which the game reloads itself, and true for the interstitial.
 */
#include "engine/services/ads/AppLovin.h"

namespace engine {

AppLovin& AppLovin::Get() {
    static AppLovin network;
    return network;
}

void AppLovin::InitializeSdk(const std::string& sdkKey) { sdkKey_ = sdkKey; }

void AppLovin::LoadNextIncentInterstitial() {
    CountLoad();
    incent_.Load();
}

void AppLovin::ShowRewardedInterstitial() { PlaySlot(incent_, AdKind::Rewarded, false); }

void AppLovin::ShowInterstitial() { PlaySlot(interstitial_, AdKind::Interstitial, true); }

void AppLovin::Reset() {
    AdNetwork::Reset();
    sdkKey_.clear();
    incent_.Reset();
    interstitial_.Reset();
}

}  // namespace engine
