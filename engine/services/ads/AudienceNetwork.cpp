/*
 * Simulates rewarded-video objects that load with a delay and play through AdOverlay. LoadAd
 * queues an answer chosen by the network's fill setting, and Show copies the ad's callbacks into
 * an AdPlayback, so they must be assigned before Show.
 */
#include "engine/services/ads/AudienceNetwork.h"

#include "engine/services/ads/AdOverlay.h"

namespace engine {

AudienceNetwork& AudienceNetwork::Get() {
    static AudienceNetwork network;
    return network;
}

std::shared_ptr<RewardedVideoAd> AudienceNetwork::CreateRewardedVideo(const std::string& placementId) {
    return std::make_shared<RewardedVideoAd>(placementId);
}

void RewardedVideoAd::LoadAd() {
    AudienceNetwork& network = AudienceNetwork::Get();
    network.CountLoad();
    // A new load withdraws the old one: Show returns false until the answer arrives.
    loaded_ = false;
    // The captured shared_ptr keeps the ad alive until the answer is due. This needs an ad owned
    // by a shared_ptr, as CreateRewardedVideo makes it.
    AdNetwork::After(AdNetwork::LoadFrames(), [self = shared_from_this()] {
        if (!self->Alive()) return;
        switch (AudienceNetwork::Get().fill()) {
            case AdFill::Ready:
                self->loaded_ = true;
                if (self->onLoaded) self->onLoaded();
                break;
            case AdFill::Empty:
                if (self->onFailedToLoad) self->onFailedToLoad("No fill");
                break;
            case AdFill::Fail:
                if (self->onFailedToLoad) self->onFailedToLoad("Network error: the ad request timed out");
                break;
        }
    });
}

bool RewardedVideoAd::Show() {
    if (!loaded_ || disposed_) return false;
    // The activity keeps its own callbacks: they still arrive after Dispose, as the phone's do.
    AdPlayback playback;
    playback.started = onImpression;
    playback.completed = onValidated;
    playback.closed = [notValidated = onNotValidated, closed = onClosed, destroyed = onActivityDestroyed](bool done) {
        if (!done && notValidated) notValidated();
        if (closed) closed();
        if (destroyed) AdNetwork::After(1, destroyed);
    };
    playback.destroyed = onActivityDestroyed;
    if (!AdOverlay::Play("Audience Network", AdKind::Rewarded, std::move(playback))) return false;
    // One load pays for one show, and it is used up only if the overlay accepted the video.
    loaded_ = false;
    AudienceNetwork::Get().CountShow();
    return true;
}

void RewardedVideoAd::Dispose() {
    disposed_ = true;
    loaded_ = false;
}

}  // namespace engine
