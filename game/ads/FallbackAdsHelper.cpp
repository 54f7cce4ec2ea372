/*
 * Shows a video of the fallback network and passes its result on to the caller's handlers. When
 * the zone has no video ready, the handlers are dropped without running, and the request moves on
 * to AppLovin and then the in-house panel.
 */
#include "game/ads/FallbackAdsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/DeveloperBuild.h"

namespace game {

using engine::Log;

void FallbackAdsHelper::Start() {
    // Both must hold, so a testMode left on in a scene has no effect in a players' build.
    engine::Fallback::Get().Initialize(AddIds::FallbackAdId(), testMode && kDeveloperBuild);
}

void FallbackAdsHelper::ShowAd(const std::string& zone) { ShowAd(zone, Handlers{}); }

void FallbackAdsHelper::ShowAd(const std::string& zone, Handlers handlers) {
    engine::Fallback& network = engine::Fallback::Get();
    if (network.IsReady(zone)) {
        // Lets later requests that find no video ready pass the check on this key below.
        engine::PlayerPrefs::SetInt(AddsCalling::kPop, 1);
        Log::Info("Showing ad now...");
        // The handlers move into the callback, which then owns them and can run after ShowAd has
        // returned.
        network.Show(zone, [handlers = std::move(handlers)](engine::Fallback::ShowResult result) {
            HandleShowResult(result, handlers);
        });
        return;
    }
    Log::Warning("Unable to show ad. The ad placement zone " + (zone.empty() ? std::string("default") : zone) +
                 " is not ready.");
    // A key that was never written reads as 0 and ends the request here as well.
    if (engine::PlayerPrefs::GetInt(AddsCalling::kPop, 0) != 1) return;
    if (!AddsCalling::ShowAppLovin(true)) AddsCalling::ShowInHousePanel();
}

void FallbackAdsHelper::HandleShowResult(engine::Fallback::ShowResult result, const Handlers& handlers) {
    auto run = [](const std::function<void()>& handler) {
        if (handler) handler();
    };
    switch (result) {
        case engine::Fallback::ShowResult::Finished:
            Log::Info("The ad was successfully shown.");
            run(handlers.finished);
            break;
        case engine::Fallback::ShowResult::Skipped:
            Log::Warning("The ad was skipped before reaching the end.");
            run(handlers.skipped);
            break;
        case engine::Fallback::ShowResult::Failed:
            Log::Error("The ad failed to be shown.");
            run(handlers.failed);
            break;
    }
    // Runs after the handler for the result, so a caller can put here what must happen however the
    // video ended.
    run(handlers.continued);
}

ROOMY_REFLECT(FallbackAdsHelper, "FallbackAdsHelper", t) {
    t.Field("testMode", &FallbackAdsHelper::testMode);
    t.Field("showInfoLogs", &FallbackAdsHelper::showInfoLogs);
    t.Field("showWarningLogs", &FallbackAdsHelper::showWarningLogs);
    t.Field("showErrorLogs", &FallbackAdsHelper::showErrorLogs);
}

}  // namespace game
