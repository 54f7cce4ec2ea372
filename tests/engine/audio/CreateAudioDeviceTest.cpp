#include "engine/audio/detail/AudioDevice.h"

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/ScopedEnv.h"

namespace roomy_test {
namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioEventKind;
using engine::AudioFormat;
using engine::CreateAudioDevice;
using engine::Log;
using engine::LogLevel;
using engine::LogLine;
using engine::VoiceId;

struct CreateCase {
    const char* label;
    bool headless;
    std::optional<std::string> driverVariable;
    const char* device;  // name() of the device made
    std::size_t logLines;
    const char* lineStart;  // of the one log line, when there is one
};

void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.label; }

class CreateAudioDeviceTest : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CreateAudioDeviceTest, MakesTheDeviceForTheRun) {
    const CreateCase& c = GetParam();
    ScopedEnv driver("SDL_AUDIODRIVER", c.driverVariable);
    Log::SetEcho(false);
    const std::size_t since = Log::NextSequence();

    const std::unique_ptr<AudioDevice> device = CreateAudioDevice(c.headless);
    // A windowed run's first frames never wait for the sound library, nor say anything yet.
    EXPECT_EQ(device->starting(), !c.headless);
    EXPECT_EQ(Log::NextSequence(), since);
    device->FinishStarting();

    Log::SetEcho(true);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name(), c.device);
    ASSERT_EQ(Log::NextSequence() - since, c.logLines);
    if (c.logLines == 1) {
        const std::string& text = Log::Lines().back().text;
        EXPECT_EQ(text.rfind(c.lineStart, 0), 0u) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CreateAudioDeviceTest,
    ::testing::Values(CreateCase{"headlessNeverTouchesSdl", true, "dummy", "null", 0, ""},
                      CreateCase{"honoursTheUsersDriver", false, "dummy", "mixer/dummy", 1,
                                 "audio: playing through mixer/dummy"},
                      CreateCase{"unknownDriverFallsBack", false, "no_such_driver", "null", 1,
                                 "audio: no sound device, using the null audio device (no_such_driver: "}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.label); });

// Without SDL_AUDIODRIVER every real driver is tried. This machine has no sound
// card, so it falls back; a machine with one gets the mixer, which must record
// what it plays all the same.
TEST(CreateAudioDevice, FallsBackToTheNullDeviceWhenNoSoundDeviceOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", std::nullopt);
    Log::SetEcho(false);
    const std::size_t since = Log::NextSequence();

    const std::unique_ptr<AudioDevice> device = CreateAudioDevice(false);
    device->FinishStarting();

    Log::SetEcho(true);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(Log::NextSequence() - since, 1u);
    const LogLine& line = Log::Lines().back();
    if (device->name() == "null") {
        EXPECT_EQ(line.level, LogLevel::Warning);
        const std::string start = "audio: no sound device, using the null audio device (";
        ASSERT_EQ(line.text.rfind(start, 0), 0u) << line.text;
        EXPECT_GT(line.text.size(), start.size() + 1) << "the line says why";
        EXPECT_EQ(line.text.back(), ')');
        const VoiceId voice = device->PlayOneShot(AudioClip("coin", AudioFormat{0.3, 1, 44100}), 1.0f);
        EXPECT_TRUE(device->IsPlaying(voice));
        ASSERT_EQ(device->events().size(), 1u);
    } else {
        EXPECT_EQ(device->name().rfind("mixer/", 0), 0u) << device->name();
        EXPECT_EQ(line.level, LogLevel::Info);
        audio_fixtures::ScratchDir dir;
        audio_fixtures::WavSpec spec;
        spec.frames = 4410;
        const std::shared_ptr<AudioClip> clip = device->LoadClip(
            dir.Write("coin.wav", audio_fixtures::BuildWav(spec)));
        ASSERT_NE(clip, nullptr);
        device->PlayOneShot(*clip, 1.0f);
        ASSERT_EQ(device->events().size(), 1u);
    }
    EXPECT_EQ(device->events()[0].clip, "coin");
    EXPECT_EQ(device->events()[0].kind, AudioEventKind::OneShot);
}

}  // namespace
}  // namespace roomy_test

// libasound leaks a few bytes each time it fails to open a card; that is its
// own and would otherwise fail the sanitizer build on machines without one.
extern "C" const char* __lsan_default_suppressions() { return "leak:libasound.so\n"; }
