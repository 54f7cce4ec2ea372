/*
 * Drives the silent audio device through its public calls and checks the two things it keeps: a
 * list of recorded events and the state of its voices. The tests hand it time themselves through
 * Update, so clip ends, looping and pausing are checked without waiting or a sound card. Clips are
 * mostly made in memory from a name and a length; the last two tests load files from a scratch
 * folder instead. The final test also counts lines in the shared log, so it switches the log's
 * echo off and back on.
 */
#include "engine/audio/detail/NullAudioDevice.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace roomy_test {
namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioEvent;
using engine::AudioEventKind;
using engine::AudioFormat;
using engine::kNoVoice;
using engine::Log;
using engine::NullAudioDevice;
using engine::VoiceId;

constexpr double kFrame = 1.0 / 60.0;

AudioClip Clip(const std::string& name, double duration) { return AudioClip(name, AudioFormat{duration, 1, 44100}); }

// Whole frames covering `seconds`.
void Advance(AudioDevice& device, double seconds, double dt = kFrame) {
    // The small subtraction keeps rounding noise from adding a frame: 0.25 s is 15 frames, and a
    // quotient of 15.0000000001 must not become 16. A real part of a frame still rounds up, so
    // 0.01 s is one frame.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
    for (int i = 0; i < frames; ++i) device.Update(dt);
}

// Leaves out the voice id, which the device chooses; callers compare it with the id they were
// given.
void ExpectEvent(const AudioEvent& e, AudioEventKind kind, const std::string& clip, float volume, bool loop) {
    EXPECT_EQ(e.kind, kind);
    EXPECT_EQ(e.clip, clip);
    EXPECT_FLOAT_EQ(e.volume, volume);
    EXPECT_EQ(e.loop, loop);
}

TEST(NullAudioDevice, RecordsOneShotsPlaysAndStopsWithTheirClipVolumeAndLoop) {
    NullAudioDevice device;
    const AudioClip coin = Clip("coin", 0.3);
    const AudioClip music = Clip("music_menu", 16.0);

    const VoiceId shot = device.PlayOneShot(coin, 0.5f);
    const VoiceId song = device.Play(music, 0.8f, true);
    const VoiceId once = device.Play(coin, 1.0f, false);
    device.SetVolume(song, 0.25f);
    device.Stop(song);

    const std::vector<AudioEvent>& events = device.events();
    // Five calls leave four events, because SetVolume records none. This has to be an ASSERT,
    // since the lines below index into the list.
    ASSERT_EQ(events.size(), 4u);
    ExpectEvent(events[0], AudioEventKind::OneShot, "coin", 0.5f, false);
    ExpectEvent(events[1], AudioEventKind::Play, "music_menu", 0.8f, true);
    ExpectEvent(events[2], AudioEventKind::Play, "coin", 1.0f, false);
    // A stop reports the volume the voice had when it stopped, 0.25 from SetVolume rather than the
    // 0.8 it started with.
    ExpectEvent(events[3], AudioEventKind::Stop, "music_menu", 0.25f, true);
    EXPECT_EQ(events[0].voice, shot);
    EXPECT_EQ(events[2].voice, once);
    EXPECT_EQ(events[3].voice, song);
    EXPECT_NE(shot, song);
    EXPECT_NE(shot, kNoVoice);

    device.ClearEvents();
    EXPECT_TRUE(device.events().empty());
    EXPECT_TRUE(device.IsPlaying(shot)) << "clearing the record does not touch the voices";
}

struct VolumeCase {
    float given;
    float applied;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "volume " << c.given; }

class NullDeviceVolumeTest : public ::testing::TestWithParam<VolumeCase> {};

// Volume enters the device by two routes, at the start of a voice and through SetVolume, and both
// must clamp alike.
TEST_P(NullDeviceVolumeTest, ClampsToTheUnitRange) {
    NullAudioDevice device;
    const VoiceId voice = device.PlayOneShot(Clip("click", 0.06), GetParam().given);
    ASSERT_EQ(device.events().size(), 1u);
    EXPECT_FLOAT_EQ(device.events()[0].volume, GetParam().applied);
    device.SetVolume(voice, GetParam().given);
    EXPECT_FLOAT_EQ(device.Volume(voice), GetParam().applied);
}

// NaN needs its own case: it compares false with both bounds, so a clamp built on plain
// comparisons can let it through. Here it must come out as silence.
INSTANTIATE_TEST_SUITE_P(Volumes, NullDeviceVolumeTest,
                         ::testing::Values(VolumeCase{0.0f, 0.0f}, VolumeCase{0.4f, 0.4f}, VolumeCase{1.0f, 1.0f},
                                           VolumeCase{1.7f, 1.0f}, VolumeCase{-0.2f, 0.0f},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

struct EndCase {
    // Also becomes the test's name suffix, so it must be unique and hold no spaces or punctuation.
    const char* label;
    double duration;
    bool loop;
    double elapsed;
    bool playing;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.label; }

class NullDeviceEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(NullDeviceEndTest, VoiceEndsWhenItsClipHasPlayedThroughUnlessItLoops) {
    const EndCase& c = GetParam();
    NullAudioDevice device;
    const VoiceId voice = device.Play(Clip("clip", c.duration), 1.0f, c.loop);
    Advance(device, c.elapsed);
    EXPECT_EQ(device.IsPlaying(voice), c.playing);
}

// A 0.3 s clip lasts about 18 frames: 0.25 s is 15 frames, so it still plays, and 0.35 s is 21, so
// it has ended. The looping empty clip guards the wrap against a length of zero, which must
// neither hang nor end the voice.
INSTANTIATE_TEST_SUITE_P(Durations, NullDeviceEndTest,
                         ::testing::Values(EndCase{"justBeforeTheEnd", 0.3, false, 0.25, true},
                                           EndCase{"pastTheEnd", 0.3, false, 0.35, false},
                                           EndCase{"longPastTheEnd", 0.3, false, 5.0, false},
                                           EndCase{"shorterThanAFrame", 0.005, false, kFrame, false},
                                           EndCase{"emptyClip", 0.0, false, kFrame, false},
                                           EndCase{"loopingManyTimesOver", 0.3, true, 5.0, true},
                                           EndCase{"loopingEmptyClip", 0.0, true, 1.0, true},
                                           EndCase{"longMusicHalfway", 16.0, false, 8.0, true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.label); });

// Even an empty clip counts as playing until an Update with time in it, so a caller can rely on a
// new voice being alive right after starting it.
TEST(NullAudioDevice, NothingEndsBeforeTheFirstUpdate) {
    NullAudioDevice device;
    const VoiceId voice = device.PlayOneShot(Clip("empty", 0.0), 1.0f);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Update(0.0);
    EXPECT_TRUE(device.IsPlaying(voice)) << "a frame of no time plays nothing";
    device.Update(kFrame);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(NullAudioDevice, LoopingVoiceWrapsItsPosition) {
    NullAudioDevice device;
    const VoiceId voice = device.Play(Clip("loop", 0.5), 1.0f, true);
    device.Update(0.75);
    EXPECT_NEAR(device.Position(voice), 0.25, 1e-9);
    // From 0.25 this reaches 1.25, two whole lengths past the answer. Taking off one length of 0.5
    // would leave 0.75, so the wrap must remove as many as fit.
    device.Update(1.0);
    EXPECT_NEAR(device.Position(voice), 0.25, 1e-9);
}

TEST(NullAudioDevice, StoppedVoiceStopsAndStoppingAgainDoesNothing) {
    NullAudioDevice device;
    const VoiceId loop = device.Play(Clip("music", 16.0), 0.6f, true);
    const VoiceId other = device.Play(Clip("coin", 0.3), 1.0f, false);
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    EXPECT_TRUE(device.IsPlaying(other)) << "only the named voice stops";

    device.Stop(loop);
    device.Stop(kNoVoice);
    device.Stop(loop + 1000);
    // The three are two plays and the first stop; the repeated, empty and unknown ids add nothing.
    ASSERT_EQ(device.events().size(), 3u) << "stopping what is not playing records nothing";
    EXPECT_EQ(device.events().back().kind, AudioEventKind::Stop);

    Advance(device, 20.0);
    EXPECT_FALSE(device.IsPlaying(loop)) << "a stopped looping voice stays stopped";
}

TEST(NullAudioDevice, VoiceThatEndedRecordsNoStopAndItsIdIsNotReused) {
    NullAudioDevice device;
    const AudioClip click = Clip("click", 0.06);
    const VoiceId first = device.PlayOneShot(click, 1.0f);
    Advance(device, 0.1);
    device.Stop(first);
    const VoiceId second = device.PlayOneShot(click, 1.0f);
    // If ids were reused, a caller still holding the ended voice's id would stop or change the new
    // one.
    EXPECT_NE(second, first);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_TRUE(device.IsPlaying(second));
    ASSERT_EQ(device.events().size(), 2u);
    EXPECT_EQ(device.events()[1].kind, AudioEventKind::OneShot);
}

TEST(NullAudioDevice, PausedVoiceHoldsItsPlaceUntilResumed) {
    NullAudioDevice device;
    const VoiceId voice = device.Play(Clip("win", 1.5), 1.0f, false);
    Advance(device, 1.0);
    device.SetPaused(voice, true);
    EXPECT_FALSE(device.IsPlaying(voice));
    Advance(device, 10.0);
    EXPECT_NEAR(device.Position(voice), 1.0, 1e-6);

    device.SetPaused(voice, false);
    EXPECT_TRUE(device.IsPlaying(voice));
    // Playback goes on from 1.0, so this reaches 1.4 of 1.5 s and the next step reaches 1.6.
    Advance(device, 0.4);
    EXPECT_TRUE(device.IsPlaying(voice));
    Advance(device, 0.2);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(NullAudioDevice, RecordKeepsTheLatestEventsWithinItsBound) {
    NullAudioDevice device;
    const AudioClip tick = Clip("tick", 0.04);
    for (std::size_t i = 0; i < AudioDevice::kMaxEvents * 3; ++i) device.PlayOneShot(tick, 1.0f);
    const VoiceId last = device.PlayOneShot(Clip("last", 0.04), 1.0f);
    EXPECT_LE(device.events().size(), AudioDevice::kMaxEvents);
    // The lower limit lets the device drop old events in batches, but not throw away more than
    // half of the record at once.
    EXPECT_GE(device.events().size(), AudioDevice::kMaxEvents / 2);
    EXPECT_EQ(device.events().back().voice, last);
    EXPECT_EQ(device.events().back().clip, "last");
}

TEST(NullAudioDevice, LoadsClipsFromTheirHeaders) {
    audio_fixtures::ScratchDir dir;
    audio_fixtures::WavSpec spec;
    spec.frames = 11025;  // 0.25 s at 44.1 kHz
    const std::string path = dir.Write("pickup.wav", audio_fixtures::BuildWav(spec));
    NullAudioDevice device;

    const std::shared_ptr<AudioClip> clip = device.LoadClip(path);

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "pickup");
    EXPECT_NEAR(clip->duration(), 0.25, 0.001);
    const VoiceId voice = device.PlayOneShot(*clip, 1.0f);
    device.Update(0.24);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Update(0.02);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(NullAudioDevice, BadFilesGiveNoClipAndOneErrorLine) {
    audio_fixtures::ScratchDir dir;
    audio_fixtures::WavSpec spec;
    spec.frames = 4410;
    std::string truncated = audio_fixtures::BuildWav(spec);
    // The header still promises the full length, so the file ends before its data does.
    truncated.resize(truncated.size() - 1000);
    const std::vector<std::string> paths = {dir.PathOf("missing.wav"), dir.Write("cut.wav", truncated),
                                            dir.Write("noise.wav", std::string(500, '\x7F'))};
    NullAudioDevice device;
    Log::SetEcho(false);
    for (const std::string& path : paths) {
        // Taken afresh for each path, so the count covers this load alone.
        const std::size_t since = Log::NextSequence();
        EXPECT_EQ(device.LoadClip(path), nullptr) << path;
        EXPECT_EQ(Log::CountErrors(since), 1u) << path;
        EXPECT_NE(Log::Lines().back().text.find(path), std::string::npos) << Log::Lines().back().text;
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace roomy_test
