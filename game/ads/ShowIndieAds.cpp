#include "game/ads/ShowIndieAds.h"

#include "engine/platform/Application.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/services/ads/AdOverlay.h"
#include "engine/services/ads/IronSource.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Toast.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/DeveloperBuild.h"
#include "game/ads/FallbackAdsHelper.h"
#include "game/ads/InterstitialAdTest.h"

namespace game {
namespace {

bool Row(float top, const std::string& label) {
    return engine::Gui::Button({ShowIndieAds::kLeft, top, ShowIndieAds::kWidth, ShowIndieAds::kHeight}, label);
}

}  // namespace

bool ShowIndieAds::Present() { return kDeveloperBuild || engine::Application::developerMode(); }

void ShowIndieAds::OnGUI() {
    // Immediate-mode buttons draw above every canvas, the video's too: while one
    // plays they would take its taps and ask for a second video.
    if (!Present() || engine::AdOverlay::showing()) return;
    if (Row(225, "Show_Fallback")) FallbackAdsHelper::ShowAd();
    if (Row(375, "Show_Applovin")) AddsCalling::ShowAppLovin(true);
    if (Row(525, "Show_IronSource")) {
        if (engine::IronSource::Get().isRewardedVideoAvailable()) engine::IronSource::Get().showRewardedVideo();
    }
    if (Row(675, "ShowFBReward")) {
        // Opened straight (--scene), the menu's ads manager never loaded.
        if (InterstitialAdTest* ads = InterstitialAdTest::instance.TryGet()) {
            ads->ShowRewarded();
        } else {
            engine::Toast::Show(AddsCalling::kNoVideo);
        }
    }
    if (Row(750, "Load FB Native Scene")) {
        engine::SceneManager::LoadScene("FacebookNative");
        // The load completes at the end of the frame, so this names the scene still shown.
        engine::GoogleAnalytics::instance->LogScreen(engine::SceneManager::GetActiveScene().name);
    }
}

ROOMY_REFLECT(ShowIndieAds, "ShowIndieAds", t) {}

}  // namespace game
