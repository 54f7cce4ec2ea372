#pragma once
// AddsCalling: how scenes ask for a rewarded video, open the game's store page
// for rating, or open the more-games link. The store flavour ("AmazonAds": 1
// Amazon Appstore, 0 Google Play) picks the chain of ad networks and the links.
#include <string>

namespace game {

class AddsCalling {
public:
    static void Show_Rewarded_Ads();
    static void Amazon_Show_Rewarded_Ads();
    static void Show_Rating();
    static void More_Games();

    // The store page of this package for the current flavour.
    static std::string RatingLink();
    // Shows the in-house panel: the second child of "Big" and the first child
    // of that child's first child. A missing object or child ends it there.
    static void ShowInHousePanel();
    // AppLovin's rewarded interstitial, then the next one starts loading; else,
    // with `orInterstitial`, its preloaded interstitial. False when neither was there.
    static bool ShowAppLovin(bool orInterstitial);

    static constexpr const char* kAmazonAds = "AmazonAds";
    static constexpr const char* kNoVideo = "No video to watch right now";
    static constexpr const char* kPop = "POP";
    static constexpr const char* kAmazonStoreLink = "amzn://apps/android?p=";
    static constexpr const char* kPlayStoreLink = "https://play.google.com/store/apps/details?id=";
};

}  // namespace game
