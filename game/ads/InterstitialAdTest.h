#pragma once
// InterstitialAdTest: the shared rewarded-video controller of the Google Play
// flavour. Keeps an Audience Network video loaded and shows it when asked;
// without one, and with "POP" at 1, it tries IronSource and then the fallback
// network. A successor video starts loading as soon as one is shown, so the
// callbacks of two video objects can interleave on the shared flags.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RewardedVideoAd;
}

namespace game {

class InterstitialAdTest : public engine::Component {
public:
    static inline engine::Ref<InterstitialAdTest> instance;

    std::shared_ptr<engine::RewardedVideoAd> rewardedVideoAd;
    bool isRewardLoaded = false;
    bool didClose = false;

    void Start() override;
    void OnDestroy() override;

    void LoadRewarded();
    void ShowRewarded();
    void NextScene();
};

}  // namespace game
