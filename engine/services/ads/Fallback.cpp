/*
 * Simulates a fallback network whose single slot serves every zone and turns the overlay's close
 * into a ShowResult.
 */
#include "engine/services/ads/Fallback.h"

#include "engine/core/Log.h"

namespace engine {

Fallback& Fallback::Get() {
    static Fallback network;
    return network;
}

void Fallback::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = true;
}

bool Fallback::IsReady(const std::string&) const { return video_.Has(fill()); }

void Fallback::Show(const std::string&, std::function<void(ShowResult)> result) {
    // Captures result by copy, because the line below still needs it to report Failed when
    // PlaySlot refuses and closed will not be used.
    auto closed = [result](bool completed) {
        if (result) result(completed ? ShowResult::Finished : ShowResult::Skipped);
    };
    if (!PlaySlot(video_, AdKind::Rewarded, true, closed) && result) result(ShowResult::Failed);
}

void Fallback::Reset() {
    AdNetwork::Reset();
    gameId_.clear();
    testMode_ = initialized_ = false;
    video_.Reset();
}

}  // namespace engine
