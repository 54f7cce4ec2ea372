/*
 * Simulates IronSource with one rewarded slot; Reset clears the base state, the app key and the
 * slot, so Init must be called again for a key.
 */
#include "engine/services/ads/IronSource.h"

#include "engine/core/Log.h"

namespace engine {

IronSource& IronSource::Get() {
    static IronSource network;
    return network;
}

void IronSource::Init(const std::string& appKey) {
    appKey_ = appKey;
    Log::Info("IronSource initialised for rewarded video");
}

void IronSource::showRewardedVideo() { PlaySlot(video_, AdKind::Rewarded, true); }

void IronSource::Reset() {
    AdNetwork::Reset();
    appKey_.clear();
    video_.Reset();
}

}  // namespace engine
