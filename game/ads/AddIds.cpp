/*
 * Answers each getter by looking up the key of the same spelling in the settings file when it is
 * called. No value is stored here, so the key strings have to match the file's entries exactly.
 */
#include "game/ads/AddIds.h"

#include "engine/services/ads/SettingsFile.h"

namespace game {
namespace {
std::string Setting(const char* key) { return engine::SettingsFile::String(AddIds::kSection, key); }
}  // namespace

std::string AddIds::FBRewarded() { return Setting("FBRewarded"); }
std::string AddIds::Appkey() { return Setting("Appkey"); }
std::string AddIds::FallbackAdId() { return Setting("FallbackAdId"); }
std::string AddIds::propertyID() { return Setting("propertyID"); }
std::string AddIds::AmazonPropertyID() { return Setting("AmazonPropertyID"); }
std::string AddIds::MoreGamesURL() { return Setting("MoreGamesURL"); }
std::string AddIds::AppLovinSdkKey() { return Setting("AppLovinSdkKey"); }

}  // namespace game
