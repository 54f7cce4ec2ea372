#pragma once
// Simulated Audience Network: rewarded-video objects the game creates per
// placement, loads, shows and disposes. Callbacks arrive on the main thread:
// loaded or failed LoadFrames() frames after LoadAd(); impression when the
// video is on screen; validated when it played to the end, not validated when
// it was closed before; closed at the close; activity destroyed one frame after
// the close, or at once if the screen goes away without one.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/ads/detail/AdNetwork.h"

namespace engine {

class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
public:
    explicit RewardedVideoAd(std::string placementId) : placementId_(std::move(placementId)) {}

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onValidated;
    std::function<void()> onNotValidated;
    std::function<void()> onClosed;
    std::function<void()> onActivityDestroyed;

    // Ties the ad to a scene object: once it is gone, loads report nothing.
    void Register(GameObject& owner) {
        owner_ = &owner;
        registered_ = true;
    }
    void LoadAd();
    // False when not loaded or disposed.
    bool Show();
    void Dispose();

    const std::string& placementId() const { return placementId_; }
    bool isLoaded() const { return loaded_; }
    bool disposed() const { return disposed_; }

private:
    bool Alive() const { return !disposed_ && (!registered_ || owner_.TryGet()); }

    std::string placementId_;
    Ref<GameObject> owner_;
    bool registered_ = false;
    bool loaded_ = false;
    bool disposed_ = false;
};

class AudienceNetwork final : public AdNetwork {
public:
    static AudienceNetwork& Get();
    std::shared_ptr<RewardedVideoAd> CreateRewardedVideo(const std::string& placementId);

private:
    friend class RewardedVideoAd;
    AudienceNetwork() : AdNetwork("AudienceNetwork") {}
};

}  // namespace engine
