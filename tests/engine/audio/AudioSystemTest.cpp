// AudioSystem: clips by content path, cached; bad paths refused once; the
// voice book kept in step with the device.
#include "engine/core/detail/ContentPath.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/NullAudioDevice.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/AudioWorld.h"

namespace roomy_test {
namespace {

class AudioSystemTest : public AudioWorldTest {};

TEST_F(AudioSystemTest, LoadsEachPathOnceFromTheContentFolder) {
    const auto first = audio->LoadClip("sounds/coin.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "coin");
    EXPECT_NEAR(first->duration(), 0.3, 1e-6);
    // With the file gone a second read could not succeed, so getting the same pointer back proves
    // that the clip came from memory.
    std::filesystem::remove(content / "sounds" / "coin.wav");
    EXPECT_EQ(audio->LoadClip("sounds/coin.wav"), first) << "the second call is served from the cache";
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

// One refused path and the reason expected in the log line.
struct BadPathCase {
    const char* label;
    const char* path;
    const char* problem;  // empty: the device's own line
};

void PrintTo(const BadPathCase& c, std::ostream* os) { *os << c.label; }

class AudioSystemBadPathTest : public AudioSystemTest, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(AudioSystemBadPathTest, GivesNothingWithOneErrorLineTheFirstTimeOnly) {
    const BadPathCase& c = GetParam();
    EXPECT_EQ(audio->LoadClip(c.path), nullptr);
    // The second call repeats the refusal, yet the error count stays at 1: a path that failed is
    // remembered, so a sound asked for many times does not flood the log.
    EXPECT_EQ(audio->LoadClip(c.path), nullptr);
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    // The missing file passes the path checks and fails in the device, whose wording is its own,
    // so for that row only the number of lines is checked.
    if (*c.problem) {
        EXPECT_EQ(LastLogLine(), std::string("Sound \"") + c.path + "\" not loaded: " + c.problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSystemBadPathTest,
    ::testing::Values(BadPathCase{"absolute", "/tmp/coin.wav",
                                  "absolute paths are not allowed; name a file inside the content folder"},
                      BadPathCase{"dotDot", "../content/sounds/coin.wav",
                                  "\"..\" is not allowed; name a file inside the content folder"},
                      BadPathCase{"empty", "", "the path is empty"}, BadPathCase{"missing", "sounds/none.wav", ""}),
    [](const ::testing::TestParamInfo<BadPathCase>& info) { return std::string(info.param.label); });

TEST_F(AudioSystemTest, VoicesThatEndOnTheDeviceLeaveTheBook) {
    const auto coin = audio->LoadClip("sounds/coin.wav");
    const engine::VoiceId shot = audio->PlayOneShot(coin, 1.0f);
    const engine::VoiceId held = audio->Play(coin, 1.0f, false);
    // Both voices start together on the same 0.3 s clip; the pause is the one difference between
    // them, so it alone explains why one stays in the book.
    audio->SetVoicePaused(held, true);
    Frames(30);  // 0.5 s, past the clip
    EXPECT_FALSE(audio->HasVoice(shot));
    EXPECT_TRUE(audio->HasVoice(held)) << "a paused voice has not ended";
    // HasVoice and IsPlaying answer different questions: a paused voice is still in the book but
    // does not count as playing.
    EXPECT_FALSE(audio->IsPlaying(held));
    // The voice was paused before any frame ran and so still has its full 0.3 s to play, which the
    // next 30 frames (0.5 s) cover.
    audio->SetVoicePaused(held, false);
    Frames(30);
    EXPECT_FALSE(audio->HasVoice(held));
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSystemTest, CurrentIsTheLiveSystemAndNoneAfterItGoes) {
    EXPECT_EQ(engine::AudioSystem::Current(), audio.get());
    // The world was given a plain pointer to the system, so the system is taken out before it is
    // destroyed. TearDown still runs afterwards, with audio already null.
    world->RemoveSubsystem(audio.get());
    audio.reset();
    EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
}

// The function returns the reason a path is refused, and an empty string for an accepted one. A
// "." segment passes while ".." is refused wherever it stands.
TEST(ContentPathProblem, AcceptsRelativePathsOnly) {
    EXPECT_EQ(engine::ContentPathProblem("sounds/click.wav"), "");
    EXPECT_EQ(engine::ContentPathProblem("sounds/./click.wav"), "");
    EXPECT_NE(engine::ContentPathProblem("/sounds/click.wav"), "");
    EXPECT_NE(engine::ContentPathProblem("sounds/../../x.wav"), "");
    EXPECT_NE(engine::ContentPathProblem(".."), "");
    EXPECT_NE(engine::ContentPathProblem(""), "");
}

// The player's two sliders: a looping voice is music, anything else a sound; a
// change reaches voices already sounding, on top of each voice's own volume and
// the master volume, and a muted voice stays silent whatever they say.
TEST_F(AudioSystemTest, MusicAndSoundVolumesScaleTheirOwnVoicesOnly) {
    // The cast holds because the fixture builds its system on a NullAudioDevice.
    auto& device = static_cast<engine::NullAudioDevice&>(audio->device());
    const auto clip = audio->LoadClip("sounds/coin.wav");
    ASSERT_NE(clip, nullptr);
    const engine::VoiceId music = audio->Play(clip, 0.5f, true);
    const engine::VoiceId sound = audio->Play(clip, 0.8f, false);
    // The last argument starts the voice muted. It loops, so it counts as music, and without the
    // mute it would end at 1.0 * 0.4 * 0.5 = 0.2.
    const engine::VoiceId muted = audio->Play(clip, 1.0f, true, true);
    // Only the looping voice follows: 0.5 * 0.4 = 0.2, while the other stays at 0.8.
    audio->SetMusicVolume(0.4f);
    EXPECT_NEAR(device.Volume(music), 0.2f, 1e-6f);
    EXPECT_NEAR(device.Volume(sound), 0.8f, 1e-6f);
    audio->SetSoundVolume(0.25f);
    audio->SetMasterVolume(0.5f);
    // The factors multiply: 0.5 * 0.4 * 0.5 = 0.1 for music and 0.8 * 0.25 * 0.5 = 0.1 for the
    // sound.
    EXPECT_NEAR(device.Volume(music), 0.1f, 1e-6f);
    EXPECT_NEAR(device.Volume(sound), 0.1f, 1e-6f);
    EXPECT_EQ(device.Volume(muted), 0.0f);
    // A one-shot counts as a sound, so it starts at 1.0 * 0.25 * 0.5 = 0.125.
    const engine::VoiceId shot = audio->PlayOneShot(clip, 1.0f);
    EXPECT_NEAR(device.Volume(shot), 0.125f, 1e-6f);  // a new voice starts at the sliders' level
    // A slider value above 1 is held at 1.
    audio->SetMusicVolume(7.0f);
    EXPECT_EQ(audio->musicVolume(), 1.0f);
}

}  // namespace
}  // namespace roomy_test
