/*
 * Keeps the two player volumes in PlayerSettings and passes them to the current AudioSystem. Each
 * setter stores first and then calls Apply, which reads both values back from the store, so that
 * order matters.
 */
#include "engine/audio/AudioSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {

constexpr const char* kMusic = "musicVolume";
constexpr const char* kSound = "soundVolume";

// Hundredths: the file then reads 0.7, not 0.699999988.
double Rounded(float volume) { return std::round(std::clamp(volume, 0.0f, 1.0f) * 100.0f) / 100.0; }

float Stored(const char* key) {
    // Clamped on reading as well, since the stored number may not have come from the setters: a
    // stored 3 reads as 1.
    return std::clamp(static_cast<float>(PlayerSettings::Current().GetNumber(key, 1.0)), 0.0f, 1.0f);
}

}  // namespace

float AudioSettings::musicVolume() { return Stored(kMusic); }
float AudioSettings::soundVolume() { return Stored(kSound); }

void AudioSettings::SetMusicVolume(float volume) {
    PlayerSettings::Current().SetNumber(kMusic, Rounded(volume));
    Apply();
}

void AudioSettings::SetSoundVolume(float volume) {
    PlayerSettings::Current().SetNumber(kSound, Rounded(volume));
    Apply();
}

void AudioSettings::Apply() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr) return;
    audio->SetMusicVolume(musicVolume());
    audio->SetSoundVolume(soundVolume());
}

}  // namespace engine
