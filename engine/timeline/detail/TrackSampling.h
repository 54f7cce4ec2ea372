#pragma once
// What each track kind says at a point of a timeline, as plain functions of
// the track and the time, so the director only applies the answers.
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/timeline/detail/TimelineAsset.h"

namespace engine {

// Whether an activation track wants its target active at `time`: inside
// [start, end) of a clip, or at the very end for a clip that ends there.
bool ActiveAt(const TimelineTrack& track, double time, double duration);

// The local position / rotation a transform track sets at `time`; nothing when
// no key has that channel.
std::optional<glm::vec3> PositionAt(const TimelineTrack& track, double time);
std::optional<glm::quat> RotationAt(const TimelineTrack& track, double time);

// Indices of the audio cues whose start lies in (from, to]: the ones playback
// crossed going from `from` to `to`. Playing from the beginning passes a
// `from` below 0, so cues at 0 fire.
std::vector<std::size_t> CuesCrossed(const TimelineTrack& track, double from, double to);

}  // namespace engine
