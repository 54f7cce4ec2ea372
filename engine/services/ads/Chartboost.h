#pragma once
// Simulated Chartboost: a rewarded video the game caches after each show, and
// an interstitial it keeps cached itself. Locations are accepted and ignored:
// the game only uses the default one.
#include <string>

#include "engine/services/ads/detail/AdNetwork.h"

namespace engine {

class Chartboost final : public AdNetwork {
public:
    static constexpr const char* kDefaultLocation = "Default";

    static Chartboost& Get();
    bool HasRewardedVideo(const std::string& location) const;
    void ShowRewardedVideo(const std::string& location);
    void CacheRewardedVideo(const std::string& location);
    bool HasInterstitial(const std::string& location) const;
    void ShowInterstitial(const std::string& location);
    void Reset() override;

private:
    Chartboost() : AdNetwork("Chartboost") {}
    AdSlot rewarded_{true};
    AdSlot interstitial_{true};
};

}  // namespace engine
