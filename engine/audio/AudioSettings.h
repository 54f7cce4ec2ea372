#pragma once
// The player's music and sound volumes, kept in the player's settings
// ("musicVolume", "soundVolume", 0 to 1, default 1) and handed to the current
// AudioSystem. The host applies them once its audio system exists.
namespace engine {

class AudioSettings {
public:
    static float musicVolume();
    static float soundVolume();
    // Clamped to [0, 1], stored, and applied to the current audio system (if any).
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    // The stored volumes to the current audio system.
    static void Apply();
};

}  // namespace engine
