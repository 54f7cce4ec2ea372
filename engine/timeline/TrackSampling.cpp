/*
 * Answers what a track asks for at a given time and keeps no state between calls. PositionAt and
 * RotationAt share Sample and differ only in the channel they read and the blend they pass. Sample
 * needs keys in rising time, while CuesCrossed takes cues in any order.
 */
#include "engine/timeline/detail/TrackSampling.h"

#include <algorithm>

namespace engine {
namespace {

// Samples one channel of the keys: held outside them, blended between the two
// keys around `time` by `blend(a, b, u)`.
template <class T, class Get, class Blend>
std::optional<T> Sample(const std::vector<TransformKey>& keys, double time, Get get, Blend blend) {
    const TransformKey* before = nullptr;
    const TransformKey* after = nullptr;
    for (const TransformKey& k : keys) {
        if (!get(k)) continue;
        // A key exactly at the time counts as before it, so after->time is always the greater and
        // the division below never has a zero divisor.
        if (k.time <= time) {
            before = &k;
        } else {
            after = &k;
            break;
        }
    }
    if (!before && !after) return std::nullopt;
    if (!after) return *get(*before);
    if (!before) return *get(*after);
    // Keys at 0 and 2 sampled at 0.5 give u = 0.25.
    const float u = static_cast<float>((time - before->time) / (after->time - before->time));
    return blend(*get(*before), *get(*after), u);
}

}  // namespace

bool ActiveAt(const TimelineTrack& track, double time, double duration) {
    return std::any_of(track.clips.begin(), track.clips.end(), [&](const ActivationClip& c) {
        // With a duration of 4, a clip ending at 4 is still active at 4, but one ending at 3 is
        // off at 3.
        return time >= c.start && (time < c.end || (c.end >= duration && time >= duration));
    });
}

std::optional<glm::vec3> PositionAt(const TimelineTrack& track, double time) {
    return Sample<glm::vec3>(
        track.keys, time, [](const TransformKey& k) -> const std::optional<glm::vec3>& { return k.position; },
        [](glm::vec3 a, glm::vec3 b, float u) { return glm::mix(a, b, u); });
}

std::optional<glm::quat> RotationAt(const TimelineTrack& track, double time) {
    return Sample<glm::quat>(
        track.keys, time, [](const TransformKey& k) -> const std::optional<glm::quat>& { return k.rotation; },
        [](glm::quat a, glm::quat b, float u) { return glm::normalize(glm::slerp(a, b, u)); });
}

std::vector<std::size_t> CuesCrossed(const TimelineTrack& track, double from, double to) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < track.cues.size(); ++i) {
        const double s = track.cues[i].start;
        // Back-to-back steps such as (0, 1] and (1, 2] report a cue at 1 once.
        if (s > from && s <= to) out.push_back(i);
    }
    return out;
}

}  // namespace engine
