#pragma once
// The small interface every simulated ad network shares: its name, what it
// fills (AdReadiness), and the shows it put on screen. Each network class adds
// the calls its SDK offers. Everything runs on the main thread; a load finishes
// `LoadFrames()` frames after it was asked for, in the frame's Update pass.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/detail/AdReadiness.h"
#include "engine/services/ads/AdOverlay.h"

namespace engine {

// One ad a network keeps for a placement: filled from the start when the
// network preloads it, used up by a show, filled again LoadFrames() after a
// load. It only counts as there while the network fills requests.
class AdSlot {
public:
    explicit AdSlot(bool preloaded) : preloaded_(preloaded) { Reset(); }
    bool Has(AdFill fill) const;
    void Load();
    void Take();
    void Reset();

private:
    static constexpr std::int64_t kNever = INT64_MAX;
    bool preloaded_;
    std::int64_t readyAtFrame_ = kNever;
};

class AdNetwork {
public:
    explicit AdNetwork(std::string name) : name_(std::move(name)) {}
    virtual ~AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const std::string& name() const { return name_; }
    AdFill fill() const { return AdReadiness::Fill(name_); }
    // Ads this network put on screen since the last reset.
    int shows() const { return shows_; }
    // Loads or caches the game asked for since the last reset.
    int loads() const { return loads_; }

    // Back to a fresh start (nothing loaded beyond what the network preloads).
    virtual void Reset() { shows_ = loads_ = 0; }

    // Frames a load takes: "ads"/"loadFrames" of settings.json, default 30,
    // within 1 to kMaxLoadFrames.
    static int LoadFrames();
    // Seconds a simulated video plays: "ads"/"videoSeconds", default 5, within
    // 0.1 to kMaxVideoSeconds.
    static float VideoSeconds();
    static constexpr std::int64_t kMaxLoadFrames = 60 * 60 * 60;  // an hour at 60 frames a second
    static constexpr double kMaxVideoSeconds = 600.0;
    // Runs `call` in the Update pass `frames` frames from now (at least one).
    static void After(int frames, std::function<void()> call);
    // Resets all five networks and drops calls not yet due.
    static void ResetAll();

protected:
    void CountShow() { ++shows_; }
    void CountLoad() { ++loads_; }
    // Shows one ad of `slot` full screen; the slot fills again after the close
    // when `reloadAfter` (networks that keep their own cache full).
    bool PlaySlot(AdSlot& slot, AdKind kind, bool reloadAfter, std::function<void(bool completed)> closed = {});

private:
    std::string name_;
    int shows_ = 0;
    int loads_ = 0;
};

}  // namespace engine
