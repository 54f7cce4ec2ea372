#pragma once
// Simulated fallback video network: placements ("zones") shown with a result
// callback; it keeps its own video loaded. An empty zone is the default one.
#include <functional>
#include <string>

#include "engine/services/ads/detail/AdNetwork.h"

namespace engine {

class Fallback final : public AdNetwork {
public:
    enum class ShowResult { Finished, Skipped, Failed };

    static Fallback& Get();
    void Initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }
    bool IsReady(const std::string& zone) const;
    // The result arrives when the video closes; at once with Failed when nothing can be shown.
    void Show(const std::string& zone, std::function<void(ShowResult)> result);
    void Reset() override;

private:
    Fallback() : AdNetwork("Fallback") {}
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    AdSlot video_{true};
};

}  // namespace engine
