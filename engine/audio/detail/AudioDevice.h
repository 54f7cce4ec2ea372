#pragma once
// The sound output the game plays clips through. A device plays "voices": one
// clip playing once or looping, addressed by a VoiceId until it ends or is
// stopped. Every device keeps a record of what was asked of it, so tests and
// headless runs can see what would have been heard.
//
// Muting is the caller's business: it plays at volume 0 or does not play.
// All calls come from the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/detail/AudioClip.h"

namespace engine {

// Ids are never reused, so a stale id simply names no voice.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class AudioEventKind { OneShot, Play, Stop };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;  // the clip's name
    float volume = 0.0f;  // as applied, in [0, 1]
    bool loop = false;
    VoiceId voice = kNoVoice;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // "null" or "mixer/<SDL driver>" ("starting" while one opens in the background).
    virtual std::string name() const = 0;
    // True while the real device is still opening in the background; calls
    // made meanwhile are kept and carried out once it is up.
    virtual bool starting() const { return false; }
    // Waits until the device has opened, or the null device has taken its place.
    virtual void FinishStarting() {}

    // Loads a WAV or OGG file. A missing or malformed file writes one error line
    // naming the path and gives nullptr.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;

    // Fire and forget: plays once. Volume is clamped to [0, 1].
    virtual VoiceId PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    // Stopping a voice that has already ended does nothing and records nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // True while the voice exists and is not paused; a paused voice resumes
    // where it was.
    virtual bool IsPlaying(VoiceId voice) = 0;

    // Once per frame with the frame's unscaled duration in seconds.
    virtual void Update(double dt) = 0;

    // One-shots, plays and stops since the last ClearEvents, oldest first.
    // Only the latest kMaxEvents are kept so a long run stays bounded.
    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    static constexpr std::size_t kMaxEvents = 4096;

protected:
    void Record(AudioEvent event);
    static float ClampVolume(float volume);

private:
    std::vector<AudioEvent> events_;
};

// The device for this run: the null device when headless, otherwise SDL2_mixer
// on the first sound driver that opens. SDL2_mixer loads on a worker thread
// (see StartingAudioDevice), so the device given is still starting. Without the
// library or a working sound device it falls back to the null device and writes
// one line saying why. SDL_AUDIODRIVER, when set, chooses the driver; otherwise
// each of SDL's real output drivers is tried.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless);

}  // namespace engine
