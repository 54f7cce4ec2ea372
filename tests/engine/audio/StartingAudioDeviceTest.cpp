/*
 * Checks the device that stands in while the mixer library loads: it accepts clips and voices at
 * once, queues them, and passes them to the real device when FinishStarting runs. The fixture
 * supplies both steps it depends on, a load that blocks until the test calls Release and an open
 * that returns a spy or fails. The spy writes its calls to a list owned by the fixture, so tests
 * can compare their exact order. Release must come before FinishStarting, since the load cannot
 * return until then. Two closing tests cover loading the mixer library itself.
 */
#include "engine/audio/detail/StartingAudioDevice.h"

#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace roomy_test {
namespace {

using audio_fixtures::BuildWav;
using audio_fixtures::ScratchDir;
using audio_fixtures::WavSpec;
using engine::AudioClip;
using engine::AudioClipData;
using engine::AudioDevice;
using engine::AudioEventKind;
using engine::kNoVoice;
using engine::Log;
using engine::LogLevel;
using engine::StartingAudioDevice;
using engine::VoiceId;

// Holds nothing; its type alone marks a clip as loaded by the spy.
struct SpySamples final : AudioClipData {};

// The real device as the starting one sees it: writes down every call it gets,
// and plays only clips it loaded itself, as the mixer does.
class SpyDevice final : public AudioDevice {
public:
    explicit SpyDevice(std::vector<std::string>& calls) : calls_(calls) {}
    std::string name() const override { return "spy"; }
    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override {
        // Noted before the file is read, so a load that fails leaves its line too. The test with
        // the deleted file relies on this to show there was a single attempt.
        calls_.push_back("load " + AudioClip::NameFromPath(path));
        std::optional<engine::AudioFormat> format = AudioClip::ReadFormat(path);
        if (!format) return nullptr;
        return std::make_shared<AudioClip>(AudioClip::NameFromPath(path), *format, std::make_shared<SpySamples>());
    }
    VoiceId PlayOneShot(const AudioClip& clip, float volume) override { return Start(clip, volume, false, "once"); }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override {
        return Start(clip, volume, loop, loop ? "loop" : "play");
    }
    void Stop(VoiceId voice) override {
        // Erasing a voice that is not playing returns 0, so a repeated stop leaves neither a line
        // nor an event.
        if (!playing_.erase(voice)) return;
        calls_.push_back("stop " + std::to_string(voice));
        // The spy keeps no clip or volume per voice, hence the placeholders; the 0.0 turns up
        // again in the record test.
        Record({AudioEventKind::Stop, "?", 0.0f, false, voice});
    }
    void SetVolume(VoiceId voice, float volume) override {
        // Text such as "0.700000" is cut to "0.7", so expected lists can be written with one
        // decimal.
        calls_.push_back("volume " + std::to_string(voice) + " " + std::to_string(volume).substr(0, 3));
    }
    void SetPaused(VoiceId voice, bool paused) override {
        calls_.push_back(std::string(paused ? "pause " : "resume ") + std::to_string(voice));
        if (paused) playing_.erase(voice);
        else playing_.insert(voice);
    }
    bool IsPlaying(VoiceId voice) override { return playing_.count(voice) != 0; }
    // Voices never run out here; they leave the playing set through Stop or a pause, which keeps
    // the tests free of timing.
    void Update(double) override {}

private:
    VoiceId Start(const AudioClip& clip, float volume, bool loop, const char* how) {
        // A clip handed out during the wait was built without the spy and is refused here, so the
        // starting device must load the file again through the spy before playing it. A clip with
        // no data at all fails the cast as well.
        if (dynamic_cast<const SpySamples*>(clip.data().get()) == nullptr) {
            calls_.push_back("refused " + clip.name());
            return kNoVoice;
        }
        // Ids run 101, 102, 103 in starting order, which the expected lists spell out.
        const VoiceId id = 100 + next_++;
        calls_.push_back(std::string(how) + " " + clip.name() + " " + std::to_string(volume).substr(0, 3) + " as " +
                         std::to_string(id));
        playing_.insert(id);
        Record({loop ? AudioEventKind::Play : AudioEventKind::OneShot, clip.name(), volume, loop, id});
        return id;
    }
    // Refers to the fixture's list, which must outlive the spy.
    std::vector<std::string>& calls_;
    std::set<VoiceId> playing_;
    VoiceId next_ = 1;
};

// The load waits for the test to let it finish, so "still loading" is certain.
class StartingAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        // A test that stopped early may leave the load blocked on the gate, so it is let go before
        // the device is destroyed. The flag matters because setting a promise twice throws.
        if (!released_) Release("");
        device_.reset();
        Log::SetEcho(true);
    }

    void Make(bool openWorks = true) {
        // A shared_future can be copied along with the lambda and read through its const capture,
        // which a plain future cannot. The promise gives out its future once, so Make can run once
        // per test.
        std::shared_future<std::string> gate = gate_.get_future().share();
        device_ = std::make_unique<StartingAudioDevice>(
            [gate](std::string& error) {
                error = gate.get();
                return error.empty();
            },
            [this, openWorks](std::string& why) -> std::unique_ptr<AudioDevice> {
                if (!openWorks) {
                    why = "spy: no device";
                    return nullptr;
                }
                return std::make_unique<SpyDevice>(calls_);
            });
    }
    // Ends the load: with `error` empty it worked.
    void Release(const std::string& error) {
        released_ = true;
        gate_.set_value(error);
    }
    // The default 4410 frames make a clip of 0.1 s at 44.1 kHz.
    std::shared_ptr<AudioClip> Clip(const std::string& name, std::uint32_t frames = 4410) {
        return ClipOn(*device_, name, frames);
    }
    // Takes the device as an argument because device_ is null once a test has moved it into an
    // audio system.
    std::shared_ptr<AudioClip> ClipOn(AudioDevice& device, const std::string& name, std::uint32_t frames = 4410) {
        WavSpec spec;
        spec.frames = frames;
        return device.LoadClip(dir_.Write(name + ".wav", BuildWav(spec)));
    }

    ScratchDir dir_;
    std::promise<std::string> gate_;
    bool released_ = false;
    std::vector<std::string> calls_;
    std::unique_ptr<StartingAudioDevice> device_;
};

TEST_F(StartingAudioDeviceTest, VoicesAskedForWhileLoadingStartOnTheDeviceOnceItIsUp) {
    Make();
    const std::shared_ptr<AudioClip> click = Clip("click");
    const std::shared_ptr<AudioClip> music = Clip("music");
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->duration(), 0.1, 0.001) << "the header is read while waiting";

    const VoiceId once = device_->PlayOneShot(*click, 0.5f);
    const VoiceId song = device_->Play(*music, 2.0f, true);
    const VoiceId dropped = device_->Play(*click, 1.0f, false);
    const VoiceId held = device_->Play(*music, 0.2f, false);
    // Replaces the queued volume, so the spy later sees one start at 0.7 and no separate volume
    // call.
    device_->SetVolume(song, 0.7f);
    device_->Stop(dropped);
    device_->SetPaused(held, true);
    device_->Update(0.016);

    EXPECT_TRUE(device_->starting());
    EXPECT_EQ(device_->name(), "starting");
    EXPECT_TRUE(calls_.empty());
    // Four voices were asked for and one was stopped; the paused one stays in the queue.
    EXPECT_EQ(device_->queuedCount(), 3u);
    EXPECT_TRUE(device_->IsPlaying(once));
    EXPECT_TRUE(device_->IsPlaying(song));
    EXPECT_FALSE(device_->IsPlaying(dropped));
    EXPECT_FALSE(device_->IsPlaying(held));

    const std::size_t since = Log::NextSequence();
    Release("");
    device_->FinishStarting();

    EXPECT_FALSE(device_->starting());
    EXPECT_EQ(device_->name(), "spy");
    EXPECT_EQ(device_->queuedCount(), 0u);
    ASSERT_EQ(Log::NextSequence() - since, 1u);
    EXPECT_EQ(Log::Lines().back().text, "audio: playing through spy");
    // Each file is loaded by the real device once, in the order asked; the
    // stopped voice never sounds; the paused one waits paused.
    const std::vector<std::string> expected = {
        "load click", "once click 0.5 as 101", "load music", "loop music 0.7 as 102", "play music 0.2 as 103",
        "pause 103"};
    EXPECT_EQ(calls_, expected);
    EXPECT_TRUE(device_->IsPlaying(once));
    EXPECT_TRUE(device_->IsPlaying(song));
    EXPECT_FALSE(device_->IsPlaying(held));

    // Our ids go on naming the voices.
    calls_.clear();
    device_->SetPaused(held, false);
    device_->SetVolume(song, 0.3f);
    device_->Stop(song);
    // This voice never reached the spy, so stopping it must not produce a call there.
    device_->Stop(dropped);
    const std::vector<std::string> after = {"resume 103", "volume 102 0.3", "stop 102"};
    EXPECT_EQ(calls_, after);
    EXPECT_FALSE(device_->IsPlaying(song));
    EXPECT_TRUE(device_->IsPlaying(held));
}

TEST_F(StartingAudioDeviceTest, RecordShowsEachVoiceOnceInOurIds) {
    Make();
    const std::shared_ptr<AudioClip> click = Clip("click");
    const VoiceId first = device_->PlayOneShot(*click, 0.5f);
    const VoiceId dropped = device_->Play(*click, 3.0f, true);
    device_->Stop(dropped);
    device_->Stop(dropped);
    Release("");
    device_->FinishStarting();
    const VoiceId late = device_->Play(*click, 0.25f, true);
    device_->Stop(late);

    struct Expected {
        AudioEventKind kind;
        float volume;
        VoiceId voice;
    };
    // The dropped voice shows its play and stop although the spy never hears of it, with 3.0
    // clamped to 1.0. The first voice must appear once, even though the spy records a start of its
    // own when the queue is handed over. The last stop has volume 0.0 because that event comes
    // from the spy.
    const std::vector<Expected> expected = {{AudioEventKind::OneShot, 0.5f, first},
                                            {AudioEventKind::Play, 1.0f, dropped},
                                            {AudioEventKind::Stop, 1.0f, dropped},
                                            {AudioEventKind::Play, 0.25f, late},
                                            {AudioEventKind::Stop, 0.0f, late}};
    const auto& events = device_->events();
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_FLOAT_EQ(events[i].volume, expected[i].volume);
        EXPECT_EQ(events[i].voice, expected[i].voice);
    }
    EXPECT_NE(late, first);
    EXPECT_NE(late, dropped);
}

// The audio system forgets a voice once its device stops playing it: a voice
// waiting for the library must not look ended, and volumes set meanwhile must
// reach the real device.
TEST_F(StartingAudioDeviceTest, AudioSystemKeepsVoicesStartedWhileLoading) {
    Make();
    // Ownership moves to the audio system on the next line; this pointer stays good while `audio`
    // lives and is needed to finish the start by hand.
    StartingAudioDevice* starting = device_.get();
    engine::AudioSystem audio(std::move(device_));
    const std::shared_ptr<const AudioClip> music = ClipOn(*starting, "music");
    const VoiceId song = audio.Play(music, 0.8f, true);
    audio.SetMasterVolume(0.5f);
    // These frames run while the load is still blocked, giving the audio system its chances to
    // forget the voice.
    for (int frame = 0; frame < 3; ++frame) audio.EndFrame();
    EXPECT_TRUE(audio.IsPlaying(song));

    Release("");
    starting->FinishStarting();
    audio.EndFrame();
    EXPECT_TRUE(audio.IsPlaying(song));
    // The clip volume 0.8 times the master volume 0.5 gives 0.4, already in place when the voice
    // starts.
    const std::vector<std::string> expected = {"load music", "loop music 0.4 as 101"};
    EXPECT_EQ(calls_, expected);
    audio.Stop(song);
    EXPECT_EQ(calls_.back(), "stop 101");
}

struct FailureCase {
    const char* label;
    const char* loadError;  // empty: the load works and the open fails
    const char* reason;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class StartingAudioDeviceFailureTest : public StartingAudioDeviceTest,
                                       public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartingAudioDeviceFailureTest, NullDeviceTakesOverWithOneLineAndKeepsTheVoices) {
    const FailureCase& c = GetParam();
    Make(/*openWorks=*/false);  // a missing library must not get as far as opening
    const std::shared_ptr<AudioClip> music = Clip("music", 44100);
    const VoiceId song = device_->Play(*music, 1.0f, false);
    const std::size_t since = Log::NextSequence();
    Release(c.loadError);
    device_->FinishStarting();

    EXPECT_EQ(device_->name(), "null");
    ASSERT_EQ(Log::NextSequence() - since, 1u);
    EXPECT_EQ(Log::Lines().back().level, LogLevel::Warning);
    // The reason tells the two failures apart: had a failed load gone on to open the device, the
    // text would be the spy's instead of the loader's.
    EXPECT_EQ(Log::Lines().back().text,
              std::string("audio: no sound device, using the null audio device (") + c.reason + ")");
    EXPECT_TRUE(device_->IsPlaying(song));
    device_->Update(0.5);
    EXPECT_TRUE(device_->IsPlaying(song));
    // Brings the total to 1.1 s, past the end of the 44100-frame clip.
    device_->Update(0.6);
    EXPECT_FALSE(device_->IsPlaying(song)) << "the one-second clip ends on the null device's clock";
    EXPECT_TRUE(calls_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartingAudioDeviceFailureTest,
    ::testing::Values(FailureCase{"libraryMissing", "cannot load SDL2_mixer: gone", "cannot load SDL2_mixer: gone"},
                      FailureCase{"deviceMissing", "", "spy: no device"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

TEST_F(StartingAudioDeviceTest, BadFilesAreRefusedWhileWaitingAndClipsThatFailLaterDoNotPlay) {
    Make();
    const std::size_t since = Log::NextSequence();
    EXPECT_EQ(device_->LoadClip(dir_.PathOf("missing.wav")), nullptr);
    EXPECT_EQ(device_->LoadClip(dir_.Write("text.wav", "not audio")), nullptr);
    EXPECT_EQ(Log::CountErrors(since), 2u);

    // Readable while waiting, gone by the time the device is up.
    const std::shared_ptr<AudioClip> click = Clip("click");
    const VoiceId voice = device_->PlayOneShot(*click, 1.0f);
    // Removed while the load is still held back, so the real device cannot have read the file yet.
    std::filesystem::remove(dir_.PathOf("click.wav"));
    Release("");
    device_->FinishStarting();
    EXPECT_FALSE(device_->IsPlaying(voice));
    // The failure is remembered for the clip, so a later request gets no voice and causes no
    // second load.
    EXPECT_EQ(device_->PlayOneShot(*click, 1.0f), kNoVoice);
    const std::vector<std::string> expected = {"load click"};
    EXPECT_EQ(calls_, expected) << "a file that failed is not tried again";
}

TEST(MixerLibrary, MissingFileGivesNothingAndTheLoadersReason) {
    std::string error;
    EXPECT_EQ(engine::MixerLibrary::Load("libroomy-no-such-mixer.so.0", error), nullptr);
    EXPECT_NE(error.find("libroomy-no-such-mixer.so.0"), std::string::npos) << error;
}

// Needs SDL2_mixer installed on the machine running the tests.
TEST(MixerLibrary, InstalledLibraryHasEveryEntryPoint) {
    std::string error;
    const engine::MixerLibrary* lib = engine::MixerLibrary::Get(error);
    ASSERT_NE(lib, nullptr) << error;
    EXPECT_EQ(engine::MixerLibrary::Get(error), lib) << "loaded once";
}

}  // namespace
}  // namespace roomy_test
