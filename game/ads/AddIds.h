#pragma once
// AddIds: the per-deployment advertising settings, read from the "addIds"
// object of the content folder's settings.json. Every setting is empty unless
// the file gives it.
#include <string>

namespace game {

class AddIds {
public:
    static std::string FBRewarded();        // Audience Network rewarded-video placement
    static std::string Appkey();            // IronSource application key
    static std::string FallbackAdId();      // fallback video network game id
    static std::string propertyID();        // statistics property, Google Play build
    static std::string AmazonPropertyID();  // statistics property, Amazon build
    static std::string MoreGamesURL();      // more-games link, Google Play build
    static std::string AppLovinSdkKey();    // AppLovin SDK key

    static constexpr const char* kSection = "addIds";
};

}  // namespace game
