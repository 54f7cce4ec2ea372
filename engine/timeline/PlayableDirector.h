#pragma once
// PlayableDirector: plays a TimelineAsset in scaled game time on the objects
// its bindings name. While playing it applies every track each frame (in its
// Update); when stopped it leaves objects as they are. Reaching the duration
// applies the last instant once, stops and raises `stopped`.
//
//     {"type": "PlayableDirector", "playableAsset": "timelines/Demo.json",
//      "bindings": [{"name": "Banner", "target": "banner"}],
//      "playOnAwake": true, "wrapMode": "hold",
//      "stopped": [{"target": "door", "component": "Door", "method": "Open"}]}
//
// A timeline that cannot be read writes one error line (file and track) the
// first time it is wanted, and the director plays nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/timeline/detail/TimelineAsset.h"

namespace engine {

// A track's binding name mapped to a scene object.
struct TimelineBinding {
    std::string name;
    Ref<GameObject> target;
};

// What `time` does once playback has reached the end.
enum class DirectorWrapMode {
    Hold,  // stays at the duration
    None,  // goes back to 0
};

enum class PlayState { Stopped, Playing, Paused };

class PlayableDirector : public Component {
public:
    std::string playableAsset;  // content-relative path, "timelines/Demo.json"
    std::vector<TimelineBinding> bindings;
    bool playOnAwake = true;
    DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
    SceneEvent stopped;  // raised once each time playback ends, at the end or by Stop

    // From the start; a paused director resumes instead, a playing one goes on.
    void Play();
    // Ends playback where it is (objects stay as they are), time back to 0.
    void Stop();
    void Pause();
    void Resume();

    double time() const { return time_; }
    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }
    // The timeline, read on first use (and again when playableAsset changes);
    // null when it could not be read.
    const TimelineAsset* asset();
    double duration() { return asset() ? asset()->duration : 0.0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend struct PlayableDirectorFields;
    struct BoundTrack {
        const TimelineTrack* track;
        Ref<GameObject> target;
        bool freeVoice;  // an audio track without a target
    };

    void BindTracks(const TimelineAsset& timeline);
    void Evaluate(double time);
    void Finish();
    void PlayCue(const AudioCue& cue, GameObject* target);

    double time_ = 0.0;
    double evaluated_ = -1.0;  // the time last applied; below 0 before the first
    PlayState state_ = PlayState::Stopped;
    std::shared_ptr<const TimelineAsset> asset_;
    std::shared_ptr<const TimelineAsset> playing_;  // held while playing, even if playableAsset changes
    std::string assetPath_;  // the path asset_ (or its failure) belongs to
    bool assetTried_ = false;
    std::uint64_t playSerial_ = 0;  // changes when a callback restarts or stops playback mid-evaluation
    std::vector<BoundTrack> bound_;
};

// Wrap modes and play states are written as words: "hold", "none"; "stopped", "playing", "paused".
template <>
struct FieldCodec<DirectorWrapMode> {
    static void Read(DirectorWrapMode& out, const json& value, LoadContext& context);
    static json Write(const DirectorWrapMode& in);
};
template <>
struct FieldCodec<PlayState> {
    static void Read(PlayState& out, const json& value, LoadContext& context);
    static json Write(const PlayState& in);
};

}  // namespace engine
