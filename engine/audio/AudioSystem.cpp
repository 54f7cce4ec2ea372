/*
 * Loads clips through the device and keeps a record of each voice beside the device's own. Start
 * adds a record once the device has given an id, and the setters change the records and push the
 * resulting volume or pause down. EndFrame updates the device first, then drops the records of
 * voices it no longer plays. Volumes and pauses are stored unmixed, so each can change without
 * losing the others.
 */
#include "engine/core/detail/ContentPath.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::uint64_t NextSerial() {
    // The first serial is 1, which leaves 0 free for a source that has not met a system yet.
    static std::uint64_t serial = 0;
    return ++serial;
}

// NaN is caught first because std::clamp would let it through; it becomes silence.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioSystem::AudioSystem(bool headless) : AudioSystem(CreateAudioDevice(headless)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)), serial_(NextSerial()) {
    current_ = this;
}

AudioSystem::~AudioSystem() {
    // An older system destroyed after a newer one was made must not clear the newer one's place.
    if (current_ == this) current_ = nullptr;
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& path) {
    auto cached = clips_.find(path);
    if (cached != clips_.end()) return cached->second;
    std::shared_ptr<const AudioClip> clip;
    if (const std::string problem = ContentPathProblem(path); !problem.empty()) {
        Log::Error("Sound \"" + path + "\" not loaded: " + problem);
    } else {
        const World* world = World::TryCurrent();
        const std::filesystem::path file = world ? world->contentDir() / path : std::filesystem::path(path);
        clip = device_->LoadClip(file.string());  // the device writes its own line on failure
    }
    // Failures are stored as null too, so a file repaired later is not picked up until another
    // system is made.
    clips_.emplace(path, clip);
    return clip;
}

bool AudioSystem::IsLoaded(const std::string& path) const {
    auto it = clips_.find(path);
    return it != clips_.end() && it->second != nullptr;
}

// ---------------------------------------------------------------------------
// voices

float AudioSystem::Applied(const Voice& v) const {
    // A looping voice at 0.5 with master 0.8 and music 0.5 reaches the device at 0.2; the sound
    // volume plays no part.
    return v.muted ? 0.0f : v.volume * masterVolume_ * (v.loop ? musicVolume_ : soundVolume_);
}

VoiceId AudioSystem::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool muted,
                           bool oneShot) {
    if (!clip) return kNoVoice;
    // A one-shot never loops, so it always follows the sound volume.
    Voice v{clip, Clamp01(volume), muted, false, loop && !oneShot, 0.0};
    const VoiceId id = oneShot ? device_->PlayOneShot(*clip, Applied(v)) : device_->Play(*clip, Applied(v), v.loop);
    if (id == kNoVoice) return kNoVoice;
    // A voice started during the global pause is held at once, while its own paused flag stays
    // false so that SetPaused(false) releases it.
    if (paused_) device_->SetPaused(id, true);
    voices_.emplace(id, std::move(v));
    return id;
}

VoiceId AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool muted) {
    return Start(clip, volume, loop, muted, false);
}

VoiceId AudioSystem::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, bool muted) {
    return Start(clip, volume, false, muted, true);
}

void AudioSystem::Stop(VoiceId voice) {
    // Erasing first means an unknown or already ended id never reaches the device.
    if (voices_.erase(voice)) device_->Stop(voice);
}

void AudioSystem::SetVoiceVolume(VoiceId voice, float volume, bool muted) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = Clamp01(volume);
    it->second.muted = muted;
    device_->SetVolume(voice, Applied(it->second));
}

void AudioSystem::SetVoicePaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    // Unpausing one voice during the global pause only updates its record; the device resumes it
    // when the global pause ends.
    device_->SetPaused(voice, paused || paused_);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

double AudioSystem::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

// ---------------------------------------------------------------------------
// listener

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
    for (const auto& [id, v] : voices_) device_->SetVolume(id, Applied(v));
}

void AudioSystem::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
    for (const auto& [id, v] : voices_) device_->SetVolume(id, Applied(v));
}

void AudioSystem::SetSoundVolume(float volume) {
    soundVolume_ = Clamp01(volume);
    for (const auto& [id, v] : voices_) device_->SetVolume(id, Applied(v));
}

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Lifting the global pause leaves voices held that their owner paused.
    for (const auto& [id, v] : voices_) device_->SetPaused(id, paused_ || v.paused);
}

// ---------------------------------------------------------------------------

void AudioSystem::EndFrame() {
    const double dt = Time::unscaledDeltaTime;
    device_->Update(dt);
    if (paused_) return;  // held voices neither advance nor end
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Must come before the device check: a device may report a paused voice as not playing,
        // and its record would then be erased while it is merely held.
        if (v.paused) {
            ++it;
            continue;
        }
        // A running voice the device no longer plays has reached its end.
        if (!device_->IsPlaying(it->first)) {
            it = voices_.erase(it);
            continue;
        }
        v.position += dt;
        const double length = v.clip->duration();
        // With a 3 second loop, 2.99 plus a 0.02 step gives 3.01, which wraps to 0.01. A zero
        // length is skipped because fmod by zero gives NaN.
        if (v.loop && length > 0.0) v.position = std::fmod(v.position, length);
        ++it;
    }
}

}  // namespace engine
