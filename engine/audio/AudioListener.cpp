/*
 * Forwards the global volume and pause to the current AudioSystem and keeps nothing itself.
 * Without a system, reads give full volume and not paused, and writes are dropped rather than
 * remembered for a later one.
 */
#include "engine/audio/detail/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"

namespace engine {

float AudioListener::volume() {
    const AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetMasterVolume(volume);
}

bool AudioListener::pause() {
    const AudioSystem* audio = AudioSystem::Current();
    return audio && audio->paused();
}

void AudioListener::SetPause(bool pause) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(pause);
}

ROOMY_REFLECT(AudioListener, "AudioListener", t) {}

}  // namespace engine
