#pragma once
// Sound through SDL2_mixer (SDL2 and it opened at run time, see SdlLibrary and MixerLibrary): each voice is a mixer
// channel playing a decoded chunk. Only one mixer device can be open at a time, since SDL2_mixer keeps its channels in
// global state.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/detail/AudioDevice.h"

namespace engine {

struct MixerLibrary;
struct SdlLibrary;

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens the audio subsystem and the mixer on SDL's current driver choice
    // (SDL_AUDIODRIVER or its hint). Gives nullptr and the reason in `error`
    // when no device opens; `driverStarted` then tells whether the driver
    // itself started and only the device failed to open.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error, bool* driverStarted = nullptr);

    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    std::string name() const override { return "mixer/" + driver_; }

    // Decodes the whole file into a chunk in the device's format.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;

    VoiceId PlayOneShot(const AudioClip& clip, float volume) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) override;
    // Forgets voices whose channels have run out of samples.
    void Update(double dt) override;

    // Mixer channels currently allocated; grows when every channel is busy.
    int channelCount() const { return static_cast<int>(channels_.size()); }

    static constexpr int kInitialChannels = 32;

private:
    struct Channel {
        VoiceId voice = kNoVoice;  // kNoVoice: free
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
        bool paused = false;
        std::shared_ptr<const AudioClipData> samples;  // kept alive while the channel plays
    };

    MixerAudioDevice(const SdlLibrary& sdl, const MixerLibrary& lib, std::string driver);
    VoiceId Start(const AudioClip& clip, float volume, bool loop, AudioEventKind kind);
    // The channel of a voice that is still sounding, or -1.
    int ChannelOf(VoiceId voice);
    int FreeChannel();
    void PauseChannel(int channel);
    void Release(int channel);

    const SdlLibrary& sdl_;
    const MixerLibrary& lib_;
    std::string driver_;
    std::vector<Channel> channels_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
