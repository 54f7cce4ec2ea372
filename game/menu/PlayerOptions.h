#pragma once
// The player's own choices that the game itself keeps in the player's settings
// (apart from progress, so "Start over" and a damaged progress file keep them).
// For now the global mute, which Util::isMute carries through the scenes.
namespace game {

class PlayerOptions {
public:
    static constexpr const char* kMuteKey = "mute";

    // Util::isMute := the stored choice (false when none is stored).
    static void LoadMute();
    // Util::isMute := muted, and stores it.
    static void SetMute(bool muted);
};

}  // namespace game
