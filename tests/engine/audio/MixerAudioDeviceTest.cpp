/*
 * Runs the real mixer device on SDL's dummy driver and checks it against the null device and
 * against real time. The fixture opens one device and loads two short clips through it; tests play
 * them, pass time with SDL_Delay and Update, and ask about voices by id. Because the samples are
 * consumed in real time, waiting for an end is a polling loop with a limit, not a fixed number of
 * frames. The remaining cases cover files and clips the device must refuse, and the order in which
 * clips and devices may go away.
 */
#include "engine/audio/detail/MixerAudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/detail/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/ScopedEnv.h"

namespace roomy_test {
namespace {

using audio_fixtures::BuildWav;
using audio_fixtures::ScratchDir;
using audio_fixtures::WavSpec;
using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioEvent;
using engine::AudioEventKind;
using engine::AudioFormat;
using engine::kNoVoice;
using engine::Log;
using engine::MixerAudioDevice;
using engine::NullAudioDevice;
using engine::VoiceId;

// The rest of the spec keeps its defaults. At 44100 Hz, 2646 frames last 2646 / 44100 = 0.06 s.
WavSpec Frames(std::uint32_t frames) {
    WavSpec spec;
    spec.frames = frames;
    return spec;
}

// SDL's dummy driver opens on any machine and consumes samples in real time,
// so the real mixer runs here without a sound card.
class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        std::string error;
        // Open reports failure by returning null and filling in the error text, so the fatal check
        // prints that text and stops before the null device is used to load clips.
        device_ = MixerAudioDevice::Open(error);
        ASSERT_NE(device_, nullptr) << error;
        click_ = Load("click.wav", Frames(2646));  // 60 ms
        music_ = Load("music.wav", Frames(4410));  // 100 ms, played looping
    }
    void TearDown() override {
        // The clips go before the device here; ClipMayOutliveItsDevice covers the other order.
        // Resetting a pointer that a test has already emptied does nothing.
        click_.reset();
        music_.reset();
        device_.reset();
        Log::SetEcho(true);
    }

    std::shared_ptr<AudioClip> Load(const std::string& name, const WavSpec& spec) {
        std::shared_ptr<AudioClip> clip = device_->LoadClip(dir_.Write(name, BuildWav(spec)));
        // This check is not fatal, because GoogleTest's ASSERT macros cannot be used in a function
        // that returns a value. A caller that dereferences a newly loaded clip has to be ready for
        // null.
        EXPECT_NE(clip, nullptr) << name;
        return clip;
    }

    // Updates like a frame loop until `done` or a generous real-time limit.
    bool UpdateUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < limit) {
            // Update comes before the question, so `done` sees the device's latest state. The
            // sleep afterwards lets real time pass, without which the mixer would have nothing
            // more to play.
            device_->Update(0.01);
            if (done()) return true;
            SDL_Delay(10);
        }
        // Running out of time is reported as false, so a voice that never ends fails the caller's
        // check instead of hanging the run.
        return false;
    }

    // Members are built in this order and before SetUp runs, so the variable is set by the time
    // the device opens. They are destroyed in reverse, so the variable outlives the device.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    ScratchDir dir_;
    std::unique_ptr<MixerAudioDevice> device_;
    std::shared_ptr<AudioClip> click_;
    std::shared_ptr<AudioClip> music_;
};

// The same calls on the mixer and the null device leave the same record.
void PlayTheSameScene(AudioDevice& device, const AudioClip& click, const AudioClip& music) {
    // The scene leaves four events: OneShot, Play, Play, Stop. The volume change adds none, and
    // neither does the second Stop, whose voice has already ended.
    device.PlayOneShot(click, 0.5f);
    // 2.0 lies above the normal range on purpose: both devices must record the same volume for it.
    const VoiceId song = device.Play(music, 2.0f, true);
    device.Play(click, 0.3f, false);
    // This change shows up later, in the Stop event, which carries the voice's volume at that
    // moment: 0.7.
    device.SetVolume(song, 0.7f);
    device.Stop(song);
    device.Stop(song);
}

TEST_F(MixerAudioDeviceTest, RecordsWhatTheNullDeviceRecords) {
    PlayTheSameScene(*device_, *click_, *music_);
    NullAudioDevice null;
    PlayTheSameScene(null, *click_, *music_);

    const std::vector<AudioEvent>& mixed = device_->events();
    const std::vector<AudioEvent>& expected = null.events();
    ASSERT_EQ(mixed.size(), expected.size());
    // The fixed count keeps the comparison from passing when both devices record too little in the
    // same way.
    ASSERT_EQ(mixed.size(), 4u);
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mixed[i].kind, expected[i].kind);
        EXPECT_EQ(mixed[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(mixed[i].volume, expected[i].volume);
        EXPECT_EQ(mixed[i].loop, expected[i].loop);
    }
    EXPECT_EQ(mixed[1].clip, "music");
    EXPECT_FLOAT_EQ(mixed[3].volume, 0.7f);
}

TEST_F(MixerAudioDeviceTest, ClipFormatComesFromTheFileNotTheDevice) {
    WavSpec spec = Frames(11025);
    // Half the rate of the other files, so 11025 frames last 0.5 s. A duration worked out at 44100
    // Hz would come to 0.25 s and fail.
    spec.frequency = 22050;
    const std::shared_ptr<AudioClip> clip = Load("slow.wav", spec);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->duration(), 0.5, 0.001);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->name(), "slow");
}

TEST_F(MixerAudioDeviceTest, NonLoopingVoiceEndsAndLoopingVoiceGoesOn) {
    const VoiceId once = device_->PlayOneShot(*click_, 1.0f);
    const VoiceId loop = device_->Play(*music_, 1.0f, true);
    EXPECT_TRUE(device_->IsPlaying(once));

    EXPECT_TRUE(UpdateUntil([&] { return !device_->IsPlaying(once); })) << "a 60 ms click never ended";
    // The sleep lets the mixer play on in real time, and Update is then told of the same 0.3 s.
    SDL_Delay(300);  // three times the looping clip's length
    device_->Update(0.3);
    EXPECT_TRUE(device_->IsPlaying(loop));
}

TEST_F(MixerAudioDeviceTest, StoppedVoiceStopsAtOnce) {
    const VoiceId loop = device_->Play(*music_, 0.4f, true);
    device_->Stop(loop);
    // No Update comes between, so the voice must be gone as soon as Stop returns.
    EXPECT_FALSE(device_->IsPlaying(loop));
    ASSERT_EQ(device_->events().size(), 2u);
    EXPECT_EQ(device_->events()[1].kind, AudioEventKind::Stop);
    EXPECT_EQ(device_->events()[1].voice, loop);

    // The new voice may take the channel just freed. Ids therefore must not be reused with the
    // channel, or a holder of the old id would control someone else's sound.
    const VoiceId next = device_->Play(*music_, 0.4f, true);
    EXPECT_NE(next, loop);
    EXPECT_FALSE(device_->IsPlaying(loop)) << "the old id does not name the voice now on its channel";
    EXPECT_TRUE(device_->IsPlaying(next));
}

TEST_F(MixerAudioDeviceTest, PausedVoiceOutlastsItsClipAndResumes) {
    const std::shared_ptr<AudioClip> shortClip = Load("short.wav", Frames(4410));  // 100 ms
    const VoiceId voice = device_->Play(*shortClip, 1.0f, false);
    device_->SetPaused(voice, true);
    // Three times the clip's length: an unpaused voice would have ended by now.
    SDL_Delay(300);
    device_->Update(0.3);
    // False would be the answer for an ended voice as well, so it is the check after resuming that
    // shows the voice was held.
    EXPECT_FALSE(device_->IsPlaying(voice));
    device_->SetPaused(voice, false);
    EXPECT_TRUE(device_->IsPlaying(voice)) << "the voice waited while paused";
    EXPECT_TRUE(UpdateUntil([&] { return !device_->IsPlaying(voice); }));
}

TEST_F(MixerAudioDeviceTest, GrowsChannelsWhenEveryOneIsBusy) {
    std::vector<VoiceId> voices;
    // Looping voices never run out, so no channel comes free during the loop and the last eight
    // need channels beyond the initial number.
    for (int i = 0; i < MixerAudioDevice::kInitialChannels + 8; ++i)
        voices.push_back(device_->Play(*music_, 0.1f, true));
    EXPECT_GE(device_->channelCount(), MixerAudioDevice::kInitialChannels + 8);
    for (VoiceId v : voices) EXPECT_TRUE(device_->IsPlaying(v)) << v;
}

TEST_F(MixerAudioDeviceTest, OnlyOneMixerDeviceIsOpenAtATime) {
    std::string error;
    // The fixture already holds the open device, so this second one is refused, with the reason in
    // error.
    EXPECT_EQ(MixerAudioDevice::Open(error), nullptr);
    EXPECT_EQ(error, "a mixer device is already open");
    // Closing the first device must release the claim, or the next Open would be refused as well.
    device_.reset();
    std::unique_ptr<MixerAudioDevice> again = MixerAudioDevice::Open(error);
    EXPECT_NE(again, nullptr) << error;
}

TEST_F(MixerAudioDeviceTest, ClipMayOutliveItsDevice) {
    // Looping, so the voice is still using the clip's samples when the device closes.
    const VoiceId voice = device_->Play(*click_, 1.0f, true);
    EXPECT_TRUE(device_->IsPlaying(voice));
    device_.reset();
    click_.reset();  // frees the chunk after the mixer has closed
}

TEST_F(MixerAudioDeviceTest, ClipWithoutMixerSamplesIsRefusedWithAnErrorLine) {
    const std::size_t since = Log::NextSequence();
    // Made from a name and a format alone, so it has no samples the mixer could play.
    const AudioClip bare("bare", AudioFormat{0.5, 1, 44100});
    EXPECT_EQ(device_->PlayOneShot(bare, 1.0f), kNoVoice);
    EXPECT_EQ(Log::CountErrors(since), 1u);
    // A refused play leaves no event, so the record holds just what was really started.
    EXPECT_TRUE(device_->events().empty());
}

TEST_F(MixerAudioDeviceTest, BadFilesGiveNoClipAndOneErrorLine) {
    WavSpec mp3;  // a header the reader accepts, an encoding SDL cannot decode
    mp3.encoding = 0x55;
    mp3.bits = 0;
    mp3.blockAlignOverride = 1;
    mp3.dataBytesOverride = 2048;
    mp3.factFrames = 4000;
    // The header still promises 44100 frames, but two thirds of the file's bytes are gone.
    std::string cut = BuildWav(Frames(44100));
    cut.resize(cut.size() / 3);
    const std::vector<std::string> paths = {dir_.PathOf("missing.wav"), dir_.Write("cut.wav", cut),
                                            dir_.Write("text.wav", "not audio"), dir_.Write("mp3.wav", BuildWav(mp3))};
    for (const std::string& path : paths) {
        // Taken anew for each path, so every bad file has to produce its own single error line,
        // and that line must name the file.
        const std::size_t since = Log::NextSequence();
        EXPECT_EQ(device_->LoadClip(path), nullptr) << path;
        EXPECT_EQ(Log::CountErrors(since), 1u) << path;
        EXPECT_NE(Log::Lines().back().text.find(path), std::string::npos) << Log::Lines().back().text;
    }
}

}  // namespace
}  // namespace roomy_test
