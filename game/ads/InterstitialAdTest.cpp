/*
 * Keeps one rewarded video on order and spends it on request. LoadRewarded creates a video, wires
 * its callbacks and starts the load; onLoaded raises isRewardLoaded, and ShowRewarded consumes
 * that flag and calls LoadRewarded again. Without a loaded video, ShowRewarded turns to the other
 * networks before it orders a new one.
 */
#include "game/ads/InterstitialAdTest.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ads/AudienceNetwork.h"
#include "engine/services/ads/IronSource.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/FallbackAdsHelper.h"

namespace game {

using engine::Log;

void InterstitialAdTest::Start() {
    instance = this;
    LoadRewarded();
}

void InterstitialAdTest::OnDestroy() { Log::Info("InterstitialAdTest was destroyed!"); }

void InterstitialAdTest::LoadRewarded() {
    // Assigning here gives up this controller's share of the previous video, so from now on the
    // member means the successor.
    rewardedVideoAd = engine::AudienceNetwork::Get().CreateRewardedVideo(AddIds::FBRewarded());
    engine::RewardedVideoAd& ad = *rewardedVideoAd;
    ad.Register(gameObject());
    // The callbacks act on this controller, whichever video object they came from.
    engine::Ref<InterstitialAdTest> self(this);
    // The callback is stored in the video itself, so a shared pointer in it would keep the video
    // alive in a cycle. It names its own video because rewardedVideoAd may already hold the
    // successor when this one closes.
    std::weak_ptr<engine::RewardedVideoAd> video = rewardedVideoAd;
    ad.onLoaded = [self] {
        Log::Info("RewardedVideo ad loaded.");
        InterstitialAdTest& c = *self;
        c.isRewardLoaded = true;
        c.didClose = false;
    };
    ad.onFailedToLoad = [](const std::string& error) {
        Log::Info("RewardedVideo ad failed to load with error: " + error);
    };
    ad.onImpression = [] { Log::Info("RewardedVideo ad logged impression."); };
    ad.onClicked = [] { Log::Info("RewardedVideo ad clicked."); };
    ad.onValidated = [] { Log::Info("Rewarded video ad validated by server"); };
    ad.onNotValidated = [] { Log::Info("Rewarded video ad not validated, or no response from server"); };
    ad.onClosed = [self, video] {
        Log::Info("Rewarded video ad did close.");
        self->didClose = true;
        if (auto v = video.lock()) v->Dispose();
    };
    ad.onActivityDestroyed = [self] {
        // Once onClosed has set didClose, the end of the activity is expected and needs no
        // message.
        if (self->didClose) return;
        Log::Info("Rewarded video activity destroyed without being closed first.");
        Log::Info("Game should resume. User should not get a reward.");
    };
    // Comes last, so that the callbacks are in place before the load can report anything.
    ad.LoadAd();
}

void InterstitialAdTest::ShowRewarded() {
    if (isRewardLoaded) {
        rewardedVideoAd->Show();
        // Cleared before LoadRewarded below, so that the successor's onLoaded can raise it again.
        isRewardLoaded = false;
    } else if (engine::PlayerPrefs::GetInt(AddsCalling::kPop, 0) != 1) {
        return;
    } else if (engine::IronSource::Get().isRewardedVideoAvailable()) {
        engine::IronSource::Get().showRewardedVideo();
    } else {
        FallbackAdsHelper::ShowAd("video");
    }
    // Reached after a shown video and after either fallback, so a request that found nothing
    // loaded also orders a new video. Only the "POP" exit above skips it.
    LoadRewarded();
}

void InterstitialAdTest::NextScene() { engine::SceneManager::LoadScene("AdViewScene"); }

ROOMY_REFLECT(InterstitialAdTest, "InterstitialAdTest", t) {
    t.State("isRewardLoaded", &InterstitialAdTest::isRewardLoaded);
    t.State("didClose", &InterstitialAdTest::didClose);
    t.Method("LoadRewarded", &InterstitialAdTest::LoadRewarded);
    t.Method("ShowRewarded", &InterstitialAdTest::ShowRewarded);
    t.Method("NextScene", &InterstitialAdTest::NextScene);
}

}  // namespace game
