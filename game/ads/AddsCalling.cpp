#include "game/ads/AddsCalling.h"

#include "engine/core/Log.h"

namespace game {

void AddsCalling::Show_Rewarded_Ads() { engine::Log::Info(kNoProviderLine); }

}  // namespace game
