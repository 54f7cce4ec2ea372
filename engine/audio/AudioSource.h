#pragma once
// AudioSource: plays its clip (looping or once) and one-shots on top, through
// the current AudioSystem. Owns the voices it started: disabling the source,
// deactivating its object or destroying it stops them; mute and volume reach
// them at once (muted voices run on at volume 0).
//
// With `playOnAwake` the clip starts each time the source becomes enabled on an
// active object. Without a current AudioSystem every call does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;         // read when Play starts the clip
    bool playOnAwake = true;

    ~AudioSource() override;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts `clip` from the beginning (stopping it first if it was playing).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `shot` once at volume × volumeScale, alongside whatever plays.
    void PlayOneShot(const AudioClipRef& shot, float volumeScale = 1.0f);
    // The same by content path, for scene bindings and scripts.
    void PlayOneShotPath(const std::string& path);

    // The clip started by Play is sounding (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    double time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AudioSourceFields;
    struct Shot {
        VoiceId voice;
        float scale;
    };

    // The current system, after dropping voice ids that belong to an older one.
    AudioSystem* System();
    AudioSystem* SystemIfOwn() const;
    void ApplyVolume();
    void Forget(AudioSystem& audio);  // drops ended one-shots
    bool CanPlay(const char* what) const;

    float volume_ = 1.0f;
    bool mute_ = false;
    VoiceId voice_ = kNoVoice;  // the clip started by Play
    std::vector<Shot> shots_;
    std::uint64_t systemSerial_ = 0;  // which AudioSystem the ids belong to
};

}  // namespace engine
