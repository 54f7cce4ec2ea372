#pragma once
// TimelineAsset: a cut-scene read from content/timelines/NAME.json. Times are
// seconds from the start; every track names its target by a binding name that
// the PlayableDirector maps to a scene object.
//
//   {"duration": 4.0,
//    "tracks": [
//      {"kind": "activation", "target": "Banner",
//       "clips": [{"start": 0.5, "end": 3.5}]},
//      {"kind": "transform", "target": "Cube",
//       "keys": [{"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
//                {"time": 2, "position": [2, 1, 0], "rotation": [0, 90, 0]}]},
//      {"kind": "audio", "target": "Speaker",
//       "clips": [{"start": 1, "clip": "sounds/achievement.wav", "volume": 1}]}]}
//
// activation  the target is active while start <= t < end of one of its clips
//             (a clip ending at the duration includes the last instant), and
//             inactive elsewhere. 0 <= start < end <= duration.
// transform   keys in strictly rising time within [0, duration], each with a
//             local "position" [x, y, z] and/or a local "rotation" (Euler
//             degrees [x, y, z] or a quaternion [x, y, z, w]). Each channel is
//             interpolated between the keys that have it (position linearly,
//             rotation by slerp) and held before its first and after its last key.
// audio       one-shots of content-relative sound paths, "volume" 0..1 (default
//             1), fired when playback crosses "start" (0 <= start <= duration).
//             "target" is optional: the bound object's AudioSource plays them,
//             or a free voice when there is no target or it has no source.
//
// Unknown keys, unknown track kinds, clips or keys outside the duration and bad
// values are errors: Parse gives no asset and one line naming the file and the
// track index.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClipRef.h"

namespace engine {

enum class TrackKind { Activation, Transform, Audio };

struct ActivationClip {
    double start = 0.0;
    double end = 0.0;
};

struct TransformKey {
    double time = 0.0;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
};

struct AudioCue {
    double start = 0.0;
    AudioClipRef clip;
    float volume = 1.0f;
};

struct TimelineTrack {
    TrackKind kind = TrackKind::Activation;
    std::string target;                    // binding name; may be empty for audio tracks
    std::vector<ActivationClip> clips;     // activation
    std::vector<TransformKey> keys;        // transform
    std::vector<AudioCue> cues;            // audio
};

struct TimelineAsset {
    std::string name;  // the path it was read from, for messages
    double duration = 0.0;
    std::vector<TimelineTrack> tracks;

    // Checks and converts a parsed document; on error gives nullptr and the
    // message in `error`. `name` is used in messages ("timelines/Demo.json").
    // Sound paths are checked for shape always, and for existence when
    // `contentDir` is given.
    static std::shared_ptr<const TimelineAsset> Parse(const nlohmann::json& document, const std::string& name,
                                                      std::string& error,
                                                      const std::filesystem::path& contentDir = {});
    // Reads `contentDir/path` and parses it.
    static std::shared_ptr<const TimelineAsset> Load(const std::filesystem::path& contentDir, const std::string& path,
                                                     std::string& error);
};

const char* TrackKindName(TrackKind kind);

}  // namespace engine
