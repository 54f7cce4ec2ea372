/*
 * Copies the global mute flag into the object's audio source on every Update, so no code that
 * changes the flag has to notify it; Start looks the source up once.
 */
#include "game/menu/AudioSourceGeneralSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/core/Util.h"

namespace game {

void AudioSourceGeneralSettings::Start() { _audioSource = GetComponent<engine::AudioSource>(); }

void AudioSourceGeneralSettings::Update() { _audioSource->SetMute(Util::isMute); }

ROOMY_REFLECT(AudioSourceGeneralSettings, "AudioSourceGeneralSettings", t) {
    t.State("_audioSource", &AudioSourceGeneralSettings::_audioSource);
}

}  // namespace game
