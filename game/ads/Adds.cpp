/*
 * Sets up the ad services in two steps. Awake runs for every instance and writes the preference
 * keys that the other ad code branches on. Start then settles through `kept` whether this object
 * survives, and only the survivor goes on to start AppLovin.
 */
#include "game/ads/Adds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/ads/AppLovin.h"
#include "engine/services/ads/IronSource.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"

namespace game {

void Adds::Awake() {
    engine::PlayerPrefs::SetInt(AddsCalling::kAmazonAds, IsAmazon ? 1 : 0);
    engine::IronSource::Get().Init(AddIds::Appkey());
    engine::PlayerPrefs::SetInt(AddsCalling::kPop, 1);
}

void Adds::Start() {
    // The comparison with `this` lets the kept instance itself pass.
    if (kept && kept.TryGet() != this) {
        // One set of ad objects already survives from an earlier visit. Going
        // inactive first keeps the other components here from starting.
        gameObject().SetActive(false);
        engine::Destroy(&gameObject());
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
    kept = this;
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    engine::AppLovin& appLovin = engine::AppLovin::Get();
    appLovin.InitializeSdk(AddIds::AppLovinSdkKey());
    appLovin.LoadNextIncentInterstitial();
}

void Adds::OnDestroy() {
    // A duplicate that goes away must leave the reference to the survivor alone.
    if (kept.TryGet() == this) kept = nullptr;
}

ROOMY_REFLECT(Adds, "Adds", t) { t.Field("IsAmazon", &Adds::IsAmazon); }

}  // namespace game
