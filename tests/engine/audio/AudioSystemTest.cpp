// AudioSystem: clips by content path, cached; bad paths refused once; the
// voice book kept in step with the device.
#include "engine/core/ContentPath.h"
#include "engine/audio/AudioSystem.h"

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
    // With the file gone, a second read could only fail, so getting the same pointer back proves
    // that the clip came from the cache.
    std::filesystem::remove(content / "sounds" / "coin.wav");
    EXPECT_EQ(audio->LoadClip("sounds/coin.wav"), first) << "the second call is served from the cache";
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

struct BadPathCase {
    const char* label;
    const char* path;
    // For such a case only the null result and the count of error lines are checked, not the
    // wording.
    const char* problem;  // empty: the device's own line
};

void PrintTo(const BadPathCase& c, std::ostream* os) { *os << c.label; }

class AudioSystemBadPathTest : public AudioSystemTest, public ::testing::WithParamInterface<BadPathCase> {};

// Failures are remembered as well as successes: the second call for the same path gives null again
// but adds no line, so a sound asked for on every frame cannot flood the log.
TEST_P(AudioSystemBadPathTest, GivesNothingWithOneErrorLineTheFirstTimeOnly) {
    const BadPathCase& c = GetParam();
    EXPECT_EQ(audio->LoadClip(c.path), nullptr);
    EXPECT_EQ(audio->LoadClip(c.path), nullptr);
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    if (*c.problem) {
        EXPECT_EQ(LastLogLine(), std::string("Sound \"") + c.path + "\" not loaded: " + c.problem);
    }
}

// The first three are refused for the form of the path, with a fixed wording. The last is well
// formed and fails only because no such file was written.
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
    audio->SetVoicePaused(held, true);
    Frames(30);  // 0.5 s, past the clip
    EXPECT_FALSE(audio->HasVoice(shot));
    EXPECT_TRUE(audio->HasVoice(held)) << "a paused voice has not ended";
    EXPECT_FALSE(audio->IsPlaying(held));
    audio->SetVoicePaused(held, false);
    Frames(30);
    EXPECT_FALSE(audio->HasVoice(held));
    EXPECT_EQ(audio->voiceCount(), 0u);
}

// Current must not keep pointing at a destroyed system; code that asks for it then gets null,
// which is how a source can find that there is no audio.
TEST_F(AudioSystemTest, CurrentIsTheLiveSystemAndNoneAfterItGoes) {
    EXPECT_EQ(engine::AudioSystem::Current(), audio.get());
    world->RemoveSubsystem(audio.get());
    audio.reset();
    EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
}

// An empty result means the path is acceptable; otherwise it holds the reason. A "." segment is
// harmless and passes, while ".." is refused.
TEST(ContentPathProblem, AcceptsRelativePathsOnly) {
    EXPECT_EQ(engine::ContentPathProblem("sounds/click.wav"), "");
    EXPECT_EQ(engine::ContentPathProblem("sounds/./click.wav"), "");
    EXPECT_NE(engine::ContentPathProblem("/sounds/click.wav"), "");
    EXPECT_NE(engine::ContentPathProblem("sounds/../../x.wav"), "");
    EXPECT_NE(engine::ContentPathProblem(".."), "");
    EXPECT_NE(engine::ContentPathProblem(""), "");
}

}  // namespace
}  // namespace roomy_test
