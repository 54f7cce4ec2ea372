#pragma once
// A device without sound: voices advance in time with Update and end when
// their clip's duration has passed, so code that waits for a sound to finish
// behaves as it would with a speaker. Clips are read from their headers only.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/detail/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    std::string name() const override { return "null"; }

    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;

    VoiceId PlayOneShot(const AudioClip& clip, float volume) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) override;
    void Update(double dt) override;

    // Seconds into the clip (wrapped for looping voices); 0 for no voice.
    double Position(VoiceId voice) const;
    // Volume as last set; 0 for no voice.
    float Volume(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id;
        std::string clip;
        double duration;
        double position;
        float volume;
        bool loop;
        bool paused;
    };

    VoiceId Start(const AudioClip& clip, float volume, bool loop, AudioEventKind kind);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
