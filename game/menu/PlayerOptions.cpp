/*
 * Keeps Util::isMute and the stored mute setting in step: one call reads the store, the other
 * writes both.
 */
#include "game/menu/PlayerOptions.h"

#include "engine/platform/SettingsStore.h"
#include "game/core/Util.h"

namespace game {

void PlayerOptions::LoadMute() { Util::isMute = engine::PlayerSettings::Current().GetBool(kMuteKey, false); }

void PlayerOptions::SetMute(bool muted) {
    Util::isMute = muted;
    engine::PlayerSettings::Current().SetBool(kMuteKey, muted);
}

}  // namespace game
