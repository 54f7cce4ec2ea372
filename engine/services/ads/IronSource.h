#pragma once
// Simulated IronSource agent: one rewarded-video unit it keeps loaded itself.
#include <string>

#include "engine/services/ads/detail/AdNetwork.h"

namespace engine {

class IronSource final : public AdNetwork {
public:
    static IronSource& Get();
    void Init(const std::string& appKey);
    const std::string& appKey() const { return appKey_; }
    bool isRewardedVideoAvailable() const { return video_.Has(fill()); }
    void showRewardedVideo();
    void Reset() override;

private:
    IronSource() : AdNetwork("IronSource") {}
    std::string appKey_;
    AdSlot video_{true};
};

}  // namespace engine
