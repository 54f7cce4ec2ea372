// The statistics client's start-up settings by store flavour: the property and
// version of the Google Play or the Amazon build, application name and id "1".
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/GoogleAnalytics.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"

namespace game {
namespace {

void ApplyFlavour(engine::GoogleAnalytics& client) {
    const bool amazon = engine::PlayerPrefs::GetInt(AddsCalling::kAmazonAds, 0) == 1;
    client.trackingCode = amazon ? AddIds::AmazonPropertyID() : AddIds::propertyID();
    client.bundleVersion = amazon ? "Amazon" : "Android";
    client.appName = "1";
    client.appId = "1";
    engine::Log::Info(amazon ? "AmazonAnalytics" : "AndroidAnalytics");
}

const bool kInstalled = [] {
    engine::GoogleAnalytics::SetStartHook(ApplyFlavour);
    return true;
}();

}  // namespace
}  // namespace game
