// Timeline files: what a good one turns into, and each kind of fault named by
// file, track and entry with no asset given.
#include "engine/timeline/detail/TimelineAsset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"

namespace roomy_test {
namespace {

using engine::TimelineAsset;
using engine::TimelineTrack;
using engine::TrackKind;
using engine::Transform;
using json = nlohmann::json;

// One document covers all three track kinds, and the result is checked field by field. Sizes are
// checked with ASSERT before an element is indexed, so a short list stops the test instead of
// being read past its end.
TEST(TimelineAsset, ReadsEveryTrackKind) {
    const json doc = json::parse(R"({"duration": 4, "tracks": [
      {"kind": "activation", "target": "Banner", "clips": [{"start": 0, "end": 2}, {"start": 3, "end": 4}]},
      {"kind": "transform", "target": "Cube", "keys": [
        {"time": 0, "position": [1, 2, 3]}, {"time": 2, "rotation": [0, 90, 0]}, {"time": 4, "rotation": [0, 0, 0, 2]}]},
      {"kind": "audio", "clips": [{"start": 1, "clip": "sounds/coin.wav"}, {"start": 4, "clip": "sounds/win.wav", "volume": 0.5}]}
    ]})");
    std::string error;
    const auto asset = TimelineAsset::Parse(doc, "timelines/T.json", error);
    // The lines below dereference the asset, so a null one must end the test here; the parser's
    // own error text is printed with the failure.
    ASSERT_NE(asset, nullptr) << error;
    EXPECT_DOUBLE_EQ(asset->duration, 4.0);
    ASSERT_EQ(asset->tracks.size(), 3u);

    const TimelineTrack& activation = asset->tracks[0];
    EXPECT_EQ(activation.kind, TrackKind::Activation);
    EXPECT_EQ(activation.target, "Banner");
    ASSERT_EQ(activation.clips.size(), 2u);
    EXPECT_DOUBLE_EQ(activation.clips[1].start, 3.0);
    // This clip ends at 4, exactly the duration, and is accepted: the range a clip may use
    // includes its upper bound.
    EXPECT_DOUBLE_EQ(activation.clips[1].end, 4.0);

    const TimelineTrack& transform = asset->tracks[1];
    ASSERT_EQ(transform.keys.size(), 3u);
    EXPECT_EQ(*transform.keys[0].position, glm::vec3(1, 2, 3));
    // A key may carry just one channel. The one it leaves out stays an empty optional rather than
    // becoming zero, so key 0 has no rotation and key 1 no position.
    EXPECT_FALSE(transform.keys[0].rotation.has_value());
    EXPECT_FALSE(transform.keys[1].position.has_value());
    // Three numbers are Euler angles in degrees. The [0, 90, 0] of the file is stored as a
    // quaternion, so it is turned back into angles and compared with a tolerance.
    EXPECT_NEAR(Transform::QuatToEuler(*transform.keys[1].rotation).y, 90.0f, 1e-3f);
    // Four numbers are a quaternion with w last: [0, 0, 0, 2] has length 2 and is scaled to w = 1.
    EXPECT_NEAR(transform.keys[2].rotation->w, 1.0f, 1e-6f) << "quaternions are normalised";

    const TimelineTrack& audio = asset->tracks[2];
    // The audio track in the document names no target and still parses, while an activation track
    // without one is an error (see activationWithoutTarget below).
    EXPECT_TRUE(audio.target.empty());
    ASSERT_EQ(audio.cues.size(), 2u);
    EXPECT_EQ(audio.cues[0].clip.path(), "sounds/coin.wav");
    // The first cue gives no volume and gets full volume, 1. The second gives 0.5 and starts at 4,
    // so a cue may also sit exactly on the duration.
    EXPECT_FLOAT_EQ(audio.cues[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio.cues[1].volume, 0.5f);
}

// One faulty document and the error expected for it. The label becomes part of the test's name, so
// it must be unique and made of letters, digits and underscores.
struct BadCase {
    const char* label;
    const char* document;
    const char* message;  // the whole error line after the file name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// It makes a failing case show its label instead of the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class TimelineAssetErrorTest : public ::testing::TestWithParam<BadCase> {};

// The message is compared whole, so any change of wording in the parser must be made in the table
// too. The documents must be valid JSON, since json::parse throws on bad syntax before the
// timeline parser sees anything.
TEST_P(TimelineAssetErrorTest, NamesFileAndTrackAndGivesNoAsset) {
    std::string error;
    EXPECT_EQ(TimelineAsset::Parse(json::parse(GetParam().document), "timelines/Bad.json", error), nullptr);
    EXPECT_EQ(error, std::string("Timeline \"timelines/Bad.json\"") + GetParam().message);
}

// Tracks, clips and keys are counted from 0 in the messages. In clipEndsAfterTheDuration, clip 0
// (0 to 1) passes and clip 1 fails because its end, 5, lies past the duration of 4. In
// unknownKind, the first track is good even with an empty clip list, so the error names track 1.
// Two keys at the same time, 1 and 1, count as out of order: times must rise strictly. A key name
// that is right for one kind, such as "keys", is unknown on another.
INSTANTIATE_TEST_SUITE_P(
    Faults, TimelineAssetErrorTest,
    ::testing::Values(
        BadCase{"notAnObject", "[]", ": a timeline file holds {\"duration\", \"tracks\"}"},
        BadCase{"noDuration", R"({"tracks": []})", ": no \"duration\""},
        BadCase{"zeroDuration", R"({"duration": 0})", ": \"duration\" must be more than 0"},
        BadCase{"unknownTopKey", R"({"duration": 1, "track": []})", ": unknown key \"track\""},
        BadCase{"unknownKind", R"({"duration": 1, "tracks": [
            {"kind": "activation", "target": "A", "clips": []}, {"kind": "wobble", "target": "B"}]})",
                ", track 1: unknown track kind \"wobble\""},
        BadCase{"noKind", R"({"duration": 1, "tracks": [{"target": "A"}]})",
                ", track 0: needs a \"kind\" (activation, transform or audio)"},
        BadCase{"activationWithoutTarget", R"({"duration": 1, "tracks": [{"kind": "activation", "clips": []}]})",
                ", track 0: needs a \"target\" binding name"},
        BadCase{"clipEndsAfterTheDuration", R"({"duration": 4, "tracks": [
            {"kind": "activation", "target": "A", "clips": [{"start": 0, "end": 1}, {"start": 3, "end": 5}]}]})",
                ", track 0, clip 1: end 5 is outside the duration (0 to 4)"},
        BadCase{"clipStartsBeforeZero", R"({"duration": 4, "tracks": [
            {"kind": "activation", "target": "A", "clips": [{"start": -1, "end": 1}]}]})",
                ", track 0, clip 0: start -1 is outside the duration (0 to 4)"},
        BadCase{"clipBackwards", R"({"duration": 4, "tracks": [
            {"kind": "activation", "target": "A", "clips": [{"start": 2, "end": 1}]}]})",
                ", track 0, clip 0: \"start\" must come before \"end\""},
        BadCase{"keyAfterTheDuration", R"({"duration": 2, "tracks": [
            {"kind": "transform", "target": "A", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 3, "position": [1, 1, 1]}]}]})",
                ", track 0, key 1: time 3 is outside the duration (0 to 2)"},
        BadCase{"keysOutOfOrder", R"({"duration": 2, "tracks": [
            {"kind": "transform", "target": "A", "keys": [{"time": 1, "position": [0, 0, 0]}, {"time": 1, "position": [1, 1, 1]}]}]})",
                ", track 0, key 1: keys must be in rising time order"},
        BadCase{"keyWithNothing",
                R"({"duration": 2, "tracks": [{"kind": "transform", "target": "A", "keys": [{"time": 1}]}]})",
                ", track 0, key 0: a key needs a \"position\" or a \"rotation\""},
        BadCase{
            "badPosition",
            R"({"duration": 2, "tracks": [{"kind": "transform", "target": "A", "keys": [{"time": 1, "position": [1, 2]}]}]})",
            ", track 0, key 0: \"position\" must be [x, y, z], got [1,2]"},
        BadCase{"cueAfterTheDuration",
                R"({"duration": 2, "tracks": [{"kind": "audio", "clips": [{"start": 2.5, "clip": "sounds/a.wav"}]}]})",
                ", track 0, clip 0: start 2.5 is outside the duration (0 to 2)"},
        BadCase{"cueClimbsOut",
                R"({"duration": 2, "tracks": [{"kind": "audio", "clips": [{"start": 1, "clip": "../a.wav"}]}]})",
                ", track 0, clip 0: sound \"../a.wav\": \"..\" is not allowed; name a file inside the content folder"},
        BadCase{
            "cueTooLoud",
            R"({"duration": 2, "tracks": [{"kind": "audio", "clips": [{"start": 1, "clip": "a.wav", "volume": 2}]}]})",
            ", track 0, clip 0: \"volume\" must be 0 to 1"},
        BadCase{"keyOnTheWrongKind", R"({"duration": 2, "tracks": [{"kind": "audio", "keys": []}]})",
                ", track 0: unknown key \"keys\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace roomy_test
