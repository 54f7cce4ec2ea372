#pragma once
// A device that opens in the background, so the first frames need not wait
// for a sound library to load. `load` runs on a worker thread from the start;
// once it is done (noticed on the main thread, at the next call) `open` makes
// the real device there, or the null device takes over with one line saying
// why. Until then clips are read from their headers only and voices wait in
// a queue: they are played late, from their start, when the device is up,
// unless they were stopped meanwhile. Afterwards every call goes through.
//
// Voice ids are this device's own, so ids handed out while waiting stay good.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/detail/AudioDevice.h"

namespace engine {

class StartingAudioDevice final : public AudioDevice {
public:
    // Worker thread: true when `open` may be tried, else the reason in `error`.
    using Load = std::function<bool(std::string& error)>;
    // Main thread: the device, or nullptr and the reason in `why`.
    using Open = std::function<std::unique_ptr<AudioDevice>(std::string& why)>;

    StartingAudioDevice(Load load, Open open);
    ~StartingAudioDevice() override;
    StartingAudioDevice(const StartingAudioDevice&) = delete;
    StartingAudioDevice& operator=(const StartingAudioDevice&) = delete;

    // "starting" while waiting, then the real device's name.
    std::string name() const override;
    bool starting() const override { return device_ == nullptr; }
    void FinishStarting() override;

    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    VoiceId PlayOneShot(const AudioClip& clip, float volume) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) override;
    void Update(double dt) override;

    // Voices asked for and not yet started on the real device.
    std::size_t queuedCount() const { return queued_.size(); }

private:
    struct Queued {
        VoiceId id;
        AudioClip clip;
        float volume;
        bool loop;
        bool oneShot;
        bool paused;
    };
    struct Started {
        VoiceId inner;
        bool paused;
    };

    VoiceId Start(const AudioClip& clip, float volume, bool loop, bool oneShot);
    // Opens the device once the load is done; `wait` blocks for it.
    void Settle(bool wait);
    void Begin(std::unique_ptr<AudioDevice> device);
    // The real device's clip for one read while waiting; null when it cannot load it.
    const AudioClip* Resolve(const AudioClip& clip);
    // Copies what the real device recorded into this device's record, in our ids.
    void TakeEvents();
    Queued* FindQueued(VoiceId voice);
    Started* FindStarted(VoiceId voice);

    Open open_;
    std::future<std::string> loading_;  // the load's error; empty when it worked
    std::unique_ptr<AudioDevice> device_;
    std::vector<Queued> queued_;
    std::unordered_map<VoiceId, Started> started_;
    std::unordered_map<VoiceId, VoiceId> ours_;  // real device's id -> ours
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> resolved_;  // by path
    VoiceId nextId_ = 1;
};

}  // namespace engine
