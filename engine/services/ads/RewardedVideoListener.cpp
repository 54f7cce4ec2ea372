/*
 * Enabled listeners enter themselves in a shared list and leave it when disabled; RaiseAll counts
 * and invokes the event of those still active.
 */
#include "engine/services/ads/detail/RewardedVideoListener.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"

namespace engine {

std::vector<RewardedVideoListener*>& RewardedVideoListener::Live() {
    static std::vector<RewardedVideoListener*> live;
    return live;
}

void RewardedVideoListener::OnEnable() { Live().push_back(this); }

void RewardedVideoListener::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void RewardedVideoListener::RaiseAll() {
    // A bound call may load a scene or disable a listener: walk a copy, by handle.
    std::vector<Ref<RewardedVideoListener>> listeners(Live().begin(), Live().end());
    for (Ref<RewardedVideoListener>& l : listeners) {
        RewardedVideoListener* listener = l.TryGet();
        // An earlier call in this loop may have destroyed or disabled this listener, so it is
        // checked just before its turn. One enabled meanwhile is not in the copy and waits for the
        // next video.
        if (!listener || !listener->isActiveAndEnabled()) continue;
        ++listener->raised;
        listener->OnVideoCompleted.Invoke();
    }
}

ROOMY_REFLECT(RewardedVideoListener, "RewardedVideoListener", t) {
    t.Field("OnVideoCompleted", &RewardedVideoListener::OnVideoCompleted);
    t.State("raised", &RewardedVideoListener::raised);
}

}  // namespace engine
