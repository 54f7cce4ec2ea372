#include "engine/services/ads/detail/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/detail/Guard.h"
#include "engine/core/Time.h"
#include "engine/services/ads/AdOverlay.h"
#include "engine/services/ads/AppLovin.h"
#include "engine/services/ads/AudienceNetwork.h"
#include "engine/services/ads/Chartboost.h"
#include "engine/services/ads/Fallback.h"
#include "engine/services/ads/IronSource.h"
#include "engine/services/ads/SettingsFile.h"

namespace engine {
namespace {

struct DueCall {
    std::int64_t frame;
    std::function<void()> call;
};

std::vector<DueCall>& DueCalls() {
    static std::vector<DueCall> calls;
    return calls;
}

}  // namespace

// Called by the overlay's Update: runs the calls whose frame has come, in the
// order they were asked for. Calls added meanwhile wait for a later frame.
void RunDueAdCalls() {
    std::vector<DueCall>& calls = DueCalls();
    std::vector<std::function<void()>> due;
    // Calls still waiting move to the front and due ones to the back, each group keeping its
    // order.
    auto keep = std::stable_partition(calls.begin(), calls.end(),
                                      [](const DueCall& c) { return c.frame > Time::frameCount; });
    // Moved out before any of them runs, because a callback may call After, which can reallocate
    // the shared list.
    for (auto it = keep; it != calls.end(); ++it) due.push_back(std::move(it->call));
    calls.erase(keep, calls.end());
    for (auto& call : due) Guarded(nullptr, "ad network callback", call);
}

int AdNetwork::LoadFrames() {
    const nlohmann::json& ads = SettingsFile::Section("ads");
    const auto it = ads.find("loadFrames");
    if (it == ads.end() || !it->is_number_integer()) return 30;
    // Read wide, so that no setting can wrap round to a negative frame count.
    if (it->is_number_unsigned()) {
        return static_cast<int>(std::clamp<std::uint64_t>(it->get<std::uint64_t>(), 1, kMaxLoadFrames));
    }
    return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 1, kMaxLoadFrames));
}

float AdNetwork::VideoSeconds() {
    const nlohmann::json& ads = SettingsFile::Section("ads");
    const auto it = ads.find("videoSeconds");
    if (it == ads.end() || !it->is_number()) return 5.0f;
    // As a double first: 1e308 would be an infinite float, a video that never ends.
    const double seconds = it->get<double>();
    return std::isnan(seconds) ? 5.0f : static_cast<float>(std::clamp(seconds, 0.1, kMaxVideoSeconds));
}

void AdNetwork::After(int frames, std::function<void()> call) {
    AdOverlay::Get();  // its Update runs the due calls
    // Asked for at frame 100, a delay of 0 or 1 is due at frame 101.
    DueCalls().push_back({Time::frameCount + std::max(1, frames), std::move(call)});
}

void AdNetwork::ResetAll() {
    DueCalls().clear();
    AudienceNetwork::Get().Reset();
    IronSource::Get().Reset();
    Fallback::Get().Reset();
    AppLovin::Get().Reset();
    Chartboost::Get().Reset();
}

bool AdNetwork::PlaySlot(AdSlot& slot, AdKind kind, bool reloadAfter, std::function<void(bool completed)> closed) {
    if (!slot.Has(fill())) return false;
    AdPlayback playback;
    // Holds the slot by reference, so the slot must outlive the playback.
    playback.closed = [&slot, reloadAfter, closed = std::move(closed)](bool completed) {
        if (reloadAfter) slot.Load();
        if (closed) closed(completed);
    };
    if (!AdOverlay::Play(name(), kind, std::move(playback))) return false;
    // Taken only after the overlay accepted the show, so a refused one leaves the ad available.
    slot.Take();
    CountShow();
    return true;
}

bool AdSlot::Has(AdFill fill) const { return fill == AdFill::Ready && Time::frameCount >= readyAtFrame_; }

// The earlier frame wins: with 30 load frames, a load at frame 100 is ready at 130, and another at
// 110 does not push it to 140.
void AdSlot::Load() { readyAtFrame_ = std::min(readyAtFrame_, Time::frameCount + AdNetwork::LoadFrames()); }

void AdSlot::Take() { readyAtFrame_ = kNever; }

// INT64_MIN makes a preloaded slot ready at any frame, while kNever keeps the others empty until a
// load.
void AdSlot::Reset() { readyAtFrame_ = preloaded_ ? INT64_MIN : kNever; }

}  // namespace engine
