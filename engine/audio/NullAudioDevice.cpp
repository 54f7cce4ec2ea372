/*
 * Simulates playback without sound: voices are entries in a list whose positions move only when
 * Update is given time. Start adds an entry and records an event, Stop records and removes one,
 * and Update removes those that ran out, without an event. Calls with an id no longer in the list
 * do nothing or give zero or false.
 */
#include "engine/audio/detail/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<AudioClip> NullAudioDevice::LoadClip(const std::string& path) {
    std::optional<AudioFormat> format = AudioClip::ReadFormat(path);
    if (!format) return nullptr;
    // The clip gets its name and format but no sample data, since timing needs only the duration.
    return std::make_shared<AudioClip>(AudioClip::NameFromPath(path), *format);
}

VoiceId NullAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    return Start(clip, volume, false, AudioEventKind::OneShot);
}

VoiceId NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    return Start(clip, volume, loop, AudioEventKind::Play);
}

VoiceId NullAudioDevice::Start(const AudioClip& clip, float volume, bool loop, AudioEventKind kind) {
    const VoiceId id = nextId_++;
    const float applied = ClampVolume(volume);
    // The name and duration are taken here, so later updates do not need the clip.
    voices_.push_back(Voice{id, clip.name(), clip.duration(), 0.0, applied, loop, false});
    Record(AudioEvent{kind, clip.name(), applied, loop, id});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    Record(AudioEvent{AudioEventKind::Stop, it->clip, it->volume, it->loop, it->id});
    voices_.erase(it);
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) {
    const Voice* v = Find(voice);
    // False for a paused voice as well as an ended one, so callers must track pauses themselves to
    // tell them apart.
    return v != nullptr && !v->paused;
}

void NullAudioDevice::Update(double dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0)) return;
    for (Voice& v : voices_) {
        if (v.paused) continue;
        v.position += dt;
        // A 1 second loop at 0.99 given 0.02 wraps to 0.01; the same voice without loop reaches
        // 1.01 and is removed below.
        if (v.loop && v.duration > 0.0) v.position = std::fmod(v.position, v.duration);
    }
    // A voice that has reached its clip's end has ended, like a mixer channel
    // that has run out of samples.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.duration; });
}

double NullAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

float NullAudioDevice::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

// The pointer is into the vector, so it holds only until a voice is added or removed.
NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) {
    for (Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

}  // namespace engine
