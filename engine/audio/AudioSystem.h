#pragma once
// AudioSystem: the frame's sound service. Owns the audio device, loads clips
// from the content folder once each, and keeps the book of every voice the
// game started (its volume, mute and pause), so master volume, the listener's
// pause and a source's mute reach voices that are already sounding.
//
// One system is current at a time (the host's, or a test's). Without one,
// audio components do nothing and say nothing, so unit tests of other layers
// need no sound.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/detail/AudioClip.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/detail/Subsystem.h"

namespace engine {

class AudioSystem final : public Subsystem {
public:
    // The null device when headless, else SDL2_mixer (falling back to null).
    explicit AudioSystem(bool headless);
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system made last, until it is destroyed; null when none.
    static AudioSystem* Current() { return current_; }

    AudioDevice& device() { return *device_; }
    // Different for every system made in this process, so a source can tell
    // that voice ids it holds came from a system that is gone.
    std::uint64_t serial() const { return serial_; }

    // Loads a clip by content-relative path ("sounds/click.wav", relative to the
    // current world's content folder). Each path is read once; later calls give
    // the same clip. A bad path or file writes one error line, the first time
    // only, and gives nullptr.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
    // True once LoadClip has read this path successfully.
    bool IsLoaded(const std::string& path) const;

    // --- voices ---------------------------------------------------------------
    // `volume` is the voice's own volume in [0, 1]; what reaches the device is
    // volume × master volume, or 0 while muted (the voice keeps running).
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool muted = false);
    VoiceId PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, bool muted = false);
    void Stop(VoiceId voice);
    void SetVoiceVolume(VoiceId voice, float volume, bool muted);
    void SetVoicePaused(VoiceId voice, bool paused);
    // The voice has not ended or been stopped (it may be paused).
    bool HasVoice(VoiceId voice) const { return voices_.count(voice) != 0; }
    // Exists and is not paused by its owner. The listener's pause does not
    // count: the voice is held, not stopped.
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip (wrapped when looping); 0 for no voice.
    double Position(VoiceId voice) const;
    std::size_t voiceCount() const { return voices_.size(); }

    // --- listener -------------------------------------------------------------
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);  // clamped to [0, 1]; applies to sounding voices at once
    // The player's two sliders, each clamped to [0, 1] and applied at once: looping
    // voices are music (every scene has one looping track), all others are sounds.
    float musicVolume() const { return musicVolume_; }
    float soundVolume() const { return soundVolume_; }
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    bool paused() const { return paused_; }
    void SetPaused(bool paused);  // holds every voice where it is, or lets them go on

    // Advances the device by the frame's unscaled time and forgets ended voices.
    void EndFrame() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // kept alive while the voice sounds
        float volume = 1.0f;
        bool muted = false;
        bool paused = false;
        bool loop = false;
        double position = 0.0;
    };

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool muted, bool oneShot);
    float Applied(const Voice& v) const;

    static inline AudioSystem* current_ = nullptr;

    std::unique_ptr<AudioDevice> device_;
    std::uint64_t serial_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;  // null: failed, said once
    std::unordered_map<VoiceId, Voice> voices_;
    float masterVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
