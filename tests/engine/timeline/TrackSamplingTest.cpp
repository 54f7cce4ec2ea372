// What each track kind asks for at a given time.
#include "engine/timeline/detail/TrackSampling.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"

namespace roomy_test {
namespace {

using engine::ActivationClip;
using engine::ActiveAt;
using engine::AudioCue;
using engine::PositionAt;
using engine::RotationAt;
using engine::TimelineTrack;
using engine::TrackKind;
using engine::Transform;
using engine::TransformKey;

// Sets the kind and the clips and leaves the other fields at their defaults. The list is taken by
// value and moved in, so tests can pass a braced list directly.
TimelineTrack Activation(std::vector<ActivationClip> clips) {
    TimelineTrack t;
    t.kind = TrackKind::Activation;
    t.clips = std::move(clips);
    return t;
}

struct EdgeCase {
    double time;
    bool active;
};
// Shows a failing case as its time; it must stay in the namespace of EdgeCase for GoogleTest to
// find it.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "at " << c.time << " s"; }

class ActivationEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// Clips [1, 2) and [3, 4] on a 4-second timeline.
TEST_P(ActivationEdgeTest, ActiveFromAClipsStartUntilItsEnd) {
    // The third argument of ActiveAt is the duration of the timeline. It decides whether a clip's
    // end is still active: at 2.0 the first clip is already off, but at 4.0 the second is on
    // because its end equals the duration.
    const TimelineTrack track = Activation({{1.0, 2.0}, {3.0, 4.0}});
    EXPECT_EQ(ActiveAt(track, GetParam().time, 4.0), GetParam().active) << "t = " << GetParam().time;
}

// The times come in pairs around each edge, 0.999 and 1.0 or 1.999 and 2.0, so an edge that is
// open where it should be closed fails exactly one case.
INSTANTIATE_TEST_SUITE_P(Times, ActivationEdgeTest,
                         ::testing::Values(EdgeCase{0.0, false}, EdgeCase{0.999, false}, EdgeCase{1.0, true},
                                           EdgeCase{1.999, true}, EdgeCase{2.0, false}, EdgeCase{2.999, false},
                                           EdgeCase{3.0, true}, EdgeCase{3.999, true},
                                           EdgeCase{4.0, true}));  // a clip to the very end holds its last instant

// The last instant is held by a clip that reaches the duration, not simply by the last clip: one
// ending at 3 is off at 4. A track with no clips is inactive.
TEST(ActivationTrack, AClipEndingBeforeTheDurationIsOffAtTheEnd) {
    EXPECT_FALSE(ActiveAt(Activation({{0.0, 3.0}}), 4.0, 4.0));
    EXPECT_FALSE(ActiveAt(Activation({}), 1.0, 4.0));
}

// Keys are stored in the order given, without sorting, so callers list them by rising time. Each
// key is a time, an optional position and an optional rotation.
TimelineTrack Transform2(std::vector<TransformKey> keys) {
    TimelineTrack t;
    t.kind = TrackKind::Transform;
    t.keys = std::move(keys);
    return t;
}

float YawOf(glm::quat q) { return Transform::QuatToEuler(q).y; }

TEST(TransformTrack, InterpolatesPositionLinearlyAndRotationBySlerp) {
    const TimelineTrack track = Transform2({
        {0.0, glm::vec3(0, 0, 0), Transform::EulerToQuat({0, 0, 0})},
        {2.0, glm::vec3(4, 2, -2), Transform::EulerToQuat({0, 90, 0})},
        {4.0, glm::vec3(4, 2, 6), Transform::EulerToQuat({0, 180, 0})},
    });
    struct Sample {
        double time;
        glm::vec3 position;
        float yaw;
    };
    // At 0.5 a quarter of the first two-second span has passed: x = 4 * 0.25 = 1 and yaw = 90 *
    // 0.25 = 22.5. At 3.0 the second span is half done: z = -2 + 8 * 0.5 = 2. The sample at 2.0
    // lands on a key and must give its values.
    const Sample samples[] = {
        {1.0, {2, 1, -1}, 45.0f},
        {0.5, {1, 0.5f, -0.5f}, 22.5f},
        {3.0, {4, 2, 2}, 135.0f},
        {2.0, {4, 2, -2}, 90.0f},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        const glm::vec3 p = *PositionAt(track, s.time);
        EXPECT_NEAR(p.x, s.position.x, 1e-5f);
        EXPECT_NEAR(p.y, s.position.y, 1e-5f);
        EXPECT_NEAR(p.z, s.position.z, 1e-5f);
        const glm::quat r = *RotationAt(track, s.time);
        // A plain blend of the components would shrink the quaternion, to about 0.92 halfway
        // through a 90° turn; slerp keeps it at unit length.
        EXPECT_NEAR(glm::length(r), 1.0f, 1e-5f);
        // Compare as rotations: the angle between them is (near) zero.
        const float angle = glm::degrees(glm::angle(r * glm::inverse(Transform::EulerToQuat({0, s.yaw, 0}))));
        // When r has the opposite sign, the same rotation measures close to 360° instead of 0°, so
        // the smaller of the two readings is tested.
        EXPECT_LT(std::min(angle, 360.0f - angle), 0.01f);
    }
}

TEST(TransformTrack, SlerpTakesTheShortWayRound) {
    // -10° to 10° is a 20° turn through 0, even when the second key's
    // quaternion lies in the other hemisphere (q and -q are the same rotation).
    const TimelineTrack track = Transform2({{0.0, std::nullopt, Transform::EulerToQuat({0, -10, 0})},
                                            {1.0, std::nullopt, -Transform::EulerToQuat({0, 10, 0})}});
    const glm::quat mid = *RotationAt(track, 0.5);
    // Halfway between the keys lies the identity, whose w is 1 or -1 depending on the sign chosen.
    // Going the long way round would give a yaw of 180° and a w near 0.
    EXPECT_NEAR(std::abs(mid.w), 1.0f, 1e-5f) << "yaw " << YawOf(mid);
}

TEST(TransformTrack, HoldsOutsideTheKeysAndInterpolatesEachChannelOverItsOwnKeys) {
    const TimelineTrack track = Transform2({
        {1.0, glm::vec3(1, 0, 0), std::nullopt},
        {2.0, std::nullopt, Transform::EulerToQuat({0, 90, 0})},
        {3.0, glm::vec3(3, 0, 0), std::nullopt},
    });
    EXPECT_EQ(*PositionAt(track, 0.0), glm::vec3(1, 0, 0)) << "before the first key";
    EXPECT_EQ(*PositionAt(track, 9.0), glm::vec3(3, 0, 0)) << "after the last key";
    // Position runs from the key at 1 to the key at 3, so at 2 it is halfway: 1 + (3 - 1) * 0.5 =
    // 2.
    EXPECT_NEAR(PositionAt(track, 2.0)->x, 2.0f, 1e-6f) << "the rotation-only key is not a position key";
    EXPECT_NEAR(YawOf(*RotationAt(track, 0.0)), 90.0f, 1e-3f) << "one rotation key holds everywhere";
    EXPECT_NEAR(YawOf(*RotationAt(track, 3.0)), 90.0f, 1e-3f);

    const TimelineTrack positionsOnly = Transform2({{0.0, glm::vec3(1), std::nullopt}});
    // With no rotation keys the result is empty, not an identity rotation, so a caller can tell
    // "no rotation asked for" from "turn to zero".
    EXPECT_FALSE(RotationAt(positionsOnly, 0.5).has_value());
}

// A cue fires when from < start <= to, and its index is returned. Because the lower bound is left
// out, steps that follow on from each other never fire a cue twice.
TEST(AudioTrack, CuesFireWhenPlaybackCrossesTheirStart) {
    TimelineTrack track;
    track.kind = TrackKind::Audio;
    track.cues = {AudioCue{0.0}, AudioCue{1.0}, AudioCue{1.5}, AudioCue{3.0}};
    using V = std::vector<std::size_t>;
    // The step begins at -1 because one from 0 to 0 would leave out the cue at 0. V{0} is a list
    // holding the index 0, not an empty list.
    EXPECT_EQ(CuesCrossed(track, -1.0, 0.0), V{0}) << "a cue at 0 fires on the first evaluation";
    EXPECT_EQ(CuesCrossed(track, 0.0, 0.5), V{});
    EXPECT_EQ(CuesCrossed(track, 0.5, 1.0), V{1}) << "landing exactly on a start fires it";
    EXPECT_EQ(CuesCrossed(track, 1.0, 1.2), V{}) << "and the next step does not fire it again";
    // The extra parentheses keep the comma in V{2, 3} from splitting the macro's arguments.
    EXPECT_EQ(CuesCrossed(track, 1.2, 3.0), (V{2, 3})) << "a long step fires every cue it passes";
    EXPECT_EQ(CuesCrossed(track, 3.0, 3.0), V{}) << "no time passed, nothing crossed";
}

}  // namespace
}  // namespace roomy_test
