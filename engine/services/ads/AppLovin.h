#pragma once
// Simulated AppLovin: an incentivized (rewarded) interstitial that the game
// loads itself, and an ordinary interstitial the SDK keeps preloaded.
#include <string>

#include "engine/services/ads/detail/AdNetwork.h"

namespace engine {

class AppLovin final : public AdNetwork {
public:
    static AppLovin& Get();
    void InitializeSdk(const std::string& sdkKey);
    const std::string& sdkKey() const { return sdkKey_; }
    void LoadNextIncentInterstitial();
    bool IsIncentReady() const { return incent_.Has(fill()); }
    void ShowRewardedInterstitial();
    bool HasPreloadedInterstitial() const { return interstitial_.Has(fill()); }
    void ShowInterstitial();
    void Reset() override;

private:
    AppLovin() : AdNetwork("AppLovin") {}
    std::string sdkKey_;
    AdSlot incent_{false};
    AdSlot interstitial_{true};
};

}  // namespace engine
