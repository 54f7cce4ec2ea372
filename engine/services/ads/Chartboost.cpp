/*
 * Simulates Chartboost with two slots that ignore the location. PlaySlot gets false for the
 * rewarded video, so the game must call CacheRewardedVideo after a show, and true for the
 * interstitial, which has no cache call here.
 */
#include "engine/services/ads/Chartboost.h"

namespace engine {

Chartboost& Chartboost::Get() {
    static Chartboost network;
    return network;
}

bool Chartboost::HasRewardedVideo(const std::string&) const { return rewarded_.Has(fill()); }

void Chartboost::ShowRewardedVideo(const std::string&) { PlaySlot(rewarded_, AdKind::Rewarded, false); }

void Chartboost::CacheRewardedVideo(const std::string&) {
    CountLoad();
    rewarded_.Load();
}

bool Chartboost::HasInterstitial(const std::string&) const { return interstitial_.Has(fill()); }

void Chartboost::ShowInterstitial(const std::string&) { PlaySlot(interstitial_, AdKind::Interstitial, true); }

void Chartboost::Reset() {
    AdNetwork::Reset();
    rewarded_.Reset();
    interstitial_.Reset();
}

}  // namespace engine
