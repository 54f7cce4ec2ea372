#pragma once
// FallbackAdsHelper: the last video fallback. Shows a video of the fallback
// network; with none ready (and "POP" at 1) it tries AppLovin and finally the
// in-house panel "Big". Initialises the network on its first frame.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/ads/Fallback.h"

namespace game {

class FallbackAdsHelper : public engine::Component {
public:
    // What to run when the video being shown ends; each may be absent.
    struct Handlers {
        std::function<void()> finished;
        std::function<void()> skipped;
        std::function<void()> failed;
        std::function<void()> continued;  // last, in every case
    };

    bool testMode = false;     // honoured in developer builds only
    bool showInfoLogs = true;
    bool showWarningLogs = true;
    bool showErrorLogs = true;

    void Start() override;

    // An empty zone is the network's default placement.
    static void ShowAd(const std::string& zone = {});
    static void ShowAd(const std::string& zone, Handlers handlers);

    // What the network's result callback does with a result.
    static void HandleShowResult(engine::Fallback::ShowResult result, const Handlers& handlers);
};

}  // namespace game
