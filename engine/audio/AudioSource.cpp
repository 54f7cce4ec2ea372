/*
 * Plays one main clip and a list of one-shots through the current AudioSystem, holding just their
 * voice ids. Those ids mean something only to the system that gave them, so systemSerial_ records
 * which one that was. Calls that start sound go through System(), which drops stale ids and adopts
 * the new system; the others use SystemIfOwn(), which gives null on a mismatch. Volume and mute
 * changes are pushed to the main voice and the one-shots alike.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

AudioSystem* AudioSource::System() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return nullptr;
    // Another system may hand out the same id numbers, so old ids must go before one of them
    // reaches a stranger's voice. Serials start at 1, so the initial 0 matches no system.
    if (systemSerial_ != audio->serial()) {
        voice_ = kNoVoice;
        shots_.clear();
        systemSerial_ = audio->serial();
    }
    return audio;
}

AudioSystem* AudioSource::SystemIfOwn() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && audio->serial() == systemSerial_ ? audio : nullptr;
}

// Voices that end by themselves leave the AudioSystem in its EndFrame, without word to the source;
// their ids are cleared out here, before a new sound starts, so shots_ doesn't grow with each
// shot.
void AudioSource::Forget(AudioSystem& audio) {
    std::erase_if(shots_, [&](const Shot& s) { return !audio.HasVoice(s.voice); });
    if (voice_ != kNoVoice && !audio.HasVoice(voice_)) voice_ = kNoVoice;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource.") + what + " ignored: the source on \"" + gameObject().Path() +
                 "\" is disabled or inactive");
    return false;
}

// Both may be called every frame (settings that follow a global flag); the
// voices already carry an unchanged value.
void AudioSource::SetVolume(float volume) {
    // NaN needs its own test, since std::clamp would pass it through.
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (clamped == volume_) return;
    volume_ = clamped;
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioSystem* audio = SystemIfOwn();
    if (!audio) return;
    audio->SetVoiceVolume(voice_, volume_, mute_);
    // The scale is kept unclamped and the product is clamped by the system: at volume 0.5 a shot
    // of scale 3 plays at 1, and lowering the volume to 0.2 brings it to 0.6.
    for (const Shot& s : shots_) audio->SetVoiceVolume(s.voice, volume_ * s.scale, mute_);
}

void AudioSource::Play() {
    AudioSystem* audio = System();
    if (!audio || !CanPlay("Play")) return;
    const auto sound = clip.Resolve();
    if (!sound) return;
    // Comes after the clip has resolved, so a missing or bad clip leaves the sound already playing
    // untouched.
    audio->Stop(voice_);
    Forget(*audio);
    voice_ = audio->Play(sound, volume_, loop, mute_);
}

void AudioSource::Stop() {
    AudioSystem* audio = SystemIfOwn();
    if (audio) {
        audio->Stop(voice_);
        for (const Shot& s : shots_) audio->Stop(s.voice);
    }
    // The ids are dropped even when their system is gone, as they can't be used again.
    voice_ = kNoVoice;
    shots_.clear();
}

void AudioSource::Pause() {
    AudioSystem* audio = SystemIfOwn();
    if (!audio) return;
    audio->SetVoicePaused(voice_, true);
    for (const Shot& s : shots_) audio->SetVoicePaused(s.voice, true);
}

void AudioSource::UnPause() {
    AudioSystem* audio = SystemIfOwn();
    if (!audio) return;
    audio->SetVoicePaused(voice_, false);
    for (const Shot& s : shots_) audio->SetVoicePaused(s.voice, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& shot, float volumeScale) {
    AudioSystem* audio = System();
    if (!audio || !CanPlay("PlayOneShot")) return;
    const auto sound = shot.Resolve();
    if (!sound) return;
    Forget(*audio);
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    const VoiceId voice = audio->PlayOneShot(sound, volume_ * scale, mute_);
    if (voice != kNoVoice) shots_.push_back(Shot{voice, scale});
}

void AudioSource::PlayOneShotPath(const std::string& path) { PlayOneShot(AudioClipRef(path)); }

// A pause set through AudioListener doesn't make this false; only the source's own pause, a stop
// or the clip's end does.
bool AudioSource::isPlaying() const {
    const AudioSystem* audio = SystemIfOwn();
    return audio && voice_ != kNoVoice && audio->IsPlaying(voice_);
}

double AudioSource::time() const {
    const AudioSystem* audio = SystemIfOwn();
    return audio && voice_ != kNoVoice ? audio->Position(voice_) : 0.0;
}

// Loading writes volume_ directly, past the setter's clamp, so 3 becomes 1 here. A NaN is caught
// too: it equals nothing, so SetVolume's early return isn't taken.
void AudioSource::Awake() { SetVolume(volume_); }  // a file may hold any number

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Registration needs the private volume and mute, which go through setters in code.
struct AudioSourceFields {
    static void Register(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip);
        t.Field("loop", &AudioSource::loop);
        t.Field("volume", &AudioSource::volume_);
        t.Field("mute", &AudioSource::mute_);
        t.Field("playOnAwake", &AudioSource::playOnAwake);
        // Read-only state, computed when read.
        TypeInfo& info = TypeOf<AudioSource>();
        // The null in place of a setter goes with the read-only flag; the getter asks the live
        // source at each read.
        info.fields.push_back(FieldInfo{"isPlaying", true, nullptr, [](const void* o) {
                                            return json(static_cast<const AudioSource*>(o)->isPlaying());
                                        }});
        info.fields.push_back(FieldInfo{"time", true, nullptr, [](const void* o) {
                                            return json(static_cast<const AudioSource*>(o)->time());
                                        }});
        t.Method("Play", &AudioSource::Play);
        t.Method("Stop", &AudioSource::Stop);
        t.Method("Pause", &AudioSource::Pause);
        t.Method("UnPause", &AudioSource::UnPause);
        t.Method("PlayOneShotPath", &AudioSource::PlayOneShotPath);
        t.Method("SetMute", &AudioSource::SetMute);
        t.Method("SetVolume", &AudioSource::SetVolume);
    }
};

ROOMY_REFLECT(AudioSource, "AudioSource", t) { AudioSourceFields::Register(t); }

}  // namespace engine
