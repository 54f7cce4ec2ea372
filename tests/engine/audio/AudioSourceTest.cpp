// AudioSource on the null device: what reaches the device for play, stop,
// one-shots, mute and volume; playOnAwake; voices ending with their source.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/detail/AudioListener.h"
#include "engine/core/SceneEvent.h"
#include "tests/engine/audio/AudioWorld.h"

namespace roomy_test {
namespace {

using engine::AudioClipRef;
using engine::AudioEventKind;
using engine::AudioSource;
using engine::GameObject;

// AudioWorldTest builds a new device for a case, so events() starts empty and indexes such as
// events()[0] count from the first sound that the case itself makes.
class AudioSourceTest : public AudioWorldTest {
protected:
    // A source that does not start by itself, on a fresh object.
    AudioSource* MakeSource(const std::string& clip = "sounds/music.wav", bool loop = false) {
        // The object is inactive while the component is added and set up. A source that goes live
        // with playOnAwake on and a clip set plays at once, which would put an extra Play ahead of
        // the events the tests index.
        GameObject* object = GameObject::Create("Speaker");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = AudioClipRef(clip);
        source->loop = loop;
        source->playOnAwake = false;
        // Activation comes last, when playOnAwake is already false, so a source from here has left
        // nothing on the device.
        object->SetActive(true);
        return source;
    }
};

TEST_F(AudioSourceTest, PlayOneShotAndStopReachTheDeviceWithClipVolumeAndLoop) {
    AudioSource* source = MakeSource("sounds/music.wav", true);
    source->SetVolume(0.8f);
    source->Play();
    // The scale multiplies the source's own volume, so 0.8 * 0.5 = 0.4 reaches the device.
    // PlayOneShotPath below passes no scale and its shot arrives at the full 0.8.
    source->PlayOneShot(AudioClipRef("sounds/coin.wav"), 0.5f);
    source->PlayOneShotPath("sounds/click.wav");
    // A fatal check, because the indexing below would run past the end if an event were lacking.
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[0].kind, AudioEventKind::Play);
    EXPECT_EQ(events()[0].clip, "music");
    EXPECT_FLOAT_EQ(events()[0].volume, 0.8f);
    EXPECT_TRUE(events()[0].loop);
    EXPECT_EQ(events()[1].kind, AudioEventKind::OneShot);
    EXPECT_EQ(events()[1].clip, "coin");
    EXPECT_FLOAT_EQ(events()[1].volume, 0.4f);
    // The source's loop setting belongs to its clip; a one-shot from a looping source still plays
    // once.
    EXPECT_FALSE(events()[1].loop);
    EXPECT_EQ(events()[2].clip, "click");
    EXPECT_FLOAT_EQ(events()[2].volume, 0.8f);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    const auto stops = EventsOf(AudioEventKind::Stop);
    ASSERT_EQ(stops.size(), 3u) << "Stop ends the clip and every one-shot";
    EXPECT_FALSE(source->isPlaying());
    // No frame runs after Stop, so the voices must leave the system's book within the call itself.
    EXPECT_EQ(audio->voiceCount(), 0u);
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClipInsteadOfLayeringIt) {
    AudioSource* source = MakeSource("sounds/music.wav", true);
    source->Play();
    // Thirty frames are 0.5 s, well inside the 2 s clip, so a time of 0 at the end can only come
    // from a restart.
    Frames(30);
    source->Play();
    EXPECT_EQ(EventsOf(AudioEventKind::Play).size(), 2u);
    // Two Plays with one Stop show that the second Play ended the first voice; without that Stop
    // two copies of the music would sound together.
    EXPECT_EQ(EventsOf(AudioEventKind::Stop).size(), 1u);
    EXPECT_EQ(audio->voiceCount(), 1u);
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

// One row of inputs and the two volumes the device must record: the first event is the clip, the
// second the one-shot.
struct VolumeCase {
    const char* label;
    float sourceVolume;
    float shotScale;
    bool mute;
    float master;
    // Source volume, held to at most 1, times master, or 0 when muted. In masterScalesBoth that is
    // 0.8 * 0.5 = 0.4.
    float clipApplied;
    // The clip's product times shotScale, again held to at most 1. In masterScalesBoth that is 0.8
    // * 0.5 * 0.5 = 0.2.
    float shotApplied;
};

// GoogleTest finds this overload by argument type and prints the label in a failure message
// instead of the struct's raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.label; }

class AudioSourceVolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioSourceVolumeTest, DeviceGetsSourceVolumeTimesScaleTimesMasterOrZeroWhenMuted) {
    const VolumeCase& c = GetParam();
    // Master, source volume and mute are set before anything plays, so the expected products must
    // already stand in the start events and not arrive with a later volume change.
    engine::AudioListener::SetVolume(c.master);
    AudioSource* source = MakeSource();
    source->SetVolume(c.sourceVolume);
    source->SetMute(c.mute);
    source->Play();
    source->PlayOneShot(AudioClipRef("sounds/coin.wav"), c.shotScale);
    // Exactly two events also means that the setters above record nothing, and that a muted source
    // still starts its voices, at volume 0.
    ASSERT_EQ(events().size(), 2u);
    EXPECT_FLOAT_EQ(events()[0].volume, c.clipApplied);
    EXPECT_FLOAT_EQ(events()[1].volume, c.shotApplied);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, AudioSourceVolumeTest,
    ::testing::Values(VolumeCase{"full", 1.0f, 1.0f, false, 1.0f, 1.0f, 1.0f},
                      VolumeCase{"halfSourceQuarterShot", 0.5f, 0.25f, false, 1.0f, 0.5f, 0.125f},
                      VolumeCase{"mutedPlaysAtZero", 0.9f, 1.0f, true, 1.0f, 0.0f, 0.0f},
                      VolumeCase{"masterScalesBoth", 0.8f, 0.5f, false, 0.5f, 0.4f, 0.2f},
                      VolumeCase{"sourceAboveOneIsClamped", 3.0f, 1.0f, false, 1.0f, 1.0f, 1.0f},
                      VolumeCase{"loudShotIsClampedByTheDevice", 0.5f, 4.0f, false, 1.0f, 0.5f, 1.0f}),
    [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.label); });

TEST_F(AudioSourceTest, MuteWhilePlayingSilencesEveryVoiceAtOnceAndUnmuteRestoresIt) {
    AudioSource* source = MakeSource("sounds/music.wav", true);
    source->SetVolume(0.6f);
    source->Play();
    // Both voices use the 2 s music clip, so neither can run out in the 12 frames (0.2 s) this
    // case runs.
    source->PlayOneShot(AudioClipRef("sounds/music.wav"), 0.5f);
    // The voice ids are read from the start events, in the order of the calls above: clip first,
    // one-shot second.
    const engine::VoiceId clip = events()[0].voice;
    const engine::VoiceId shot = events()[1].voice;
    Frames(6);

    source->SetMute(true);
    EXPECT_FLOAT_EQ(device().Volume(clip), 0.0f);
    EXPECT_FLOAT_EQ(device().Volume(shot), 0.0f);
    // Taken right after muting. A later position that is greater shows that mute changes the
    // volume and does not pause the voice.
    const double before = device().Position(clip);
    Frames(6);
    EXPECT_TRUE(device().IsPlaying(clip)) << "muted voices keep running";
    EXPECT_GT(device().Position(clip), before);
    EXPECT_TRUE(source->isPlaying());

    source->SetMute(false);
    EXPECT_FLOAT_EQ(device().Volume(clip), 0.6f);
    // The shot returns to 0.6 * 0.5 = 0.3, so its scale must be kept apart from the applied
    // volume, which was 0 while muted.
    EXPECT_FLOAT_EQ(device().Volume(shot), 0.3f);
    EXPECT_EQ(EventsOf(AudioEventKind::Stop).size(), 0u);
}

TEST_F(AudioSourceTest, VolumeChangeReachesPlayingVoicesKeepingEachShotsScale) {
    AudioSource* source = MakeSource("sounds/music.wav", true);
    source->Play();
    source->PlayOneShot(AudioClipRef("sounds/music.wav"), 0.5f);
    // No frame runs in this case, so a volume change has to reach the sounding voices within the
    // call. The shot keeps its scale: 0.4 * 0.5 = 0.2.
    source->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(device().Volume(events()[0].voice), 0.4f);
    EXPECT_FLOAT_EQ(device().Volume(events()[1].voice), 0.2f);
    // The master multiplies on top of both: 0.4 * 0.5 = 0.2 for the clip and 0.2 * 0.5 = 0.1 for
    // the shot.
    engine::AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(device().Volume(events()[0].voice), 0.2f);
    EXPECT_FLOAT_EQ(device().Volume(events()[1].voice), 0.1f);
}

TEST_F(AudioSourceTest, IsPlayingAndTimeFollowTheClipThroughPauseAndItsEnd) {
    AudioSource* source = MakeSource("sounds/coin.wav");  // 0.3 s
    source->Play();
    // A frame is 1/60 s, so six frames move the clip on by 0.1 s.
    Frames(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1, 1e-4);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Half a second, longer than the whole clip: had the voice kept running while paused, it would
    // have ended here.
    Frames(30);
    EXPECT_NEAR(source->time(), 0.1, 1e-4) << "paused voices hold their place";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(6);
    EXPECT_NEAR(source->time(), 0.2, 1e-4);
    // Twelve more frames make 0.4 s of playing, past the 0.3 s clip. After the end time() goes
    // back to 0 and does not stay at the clip's length.
    Frames(12);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndOneShotsDoNotCountAsPlaying) {
    AudioSource* source = MakeSource("sounds/coin.wav", true);
    source->Play();
    // One second is more than three rounds of the 0.3 s clip, so a time below 0.3 shows that the
    // position wraps with the loop.
    Frames(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.3);
    // The loop has to stop first; otherwise isPlaying() would be true because of it and say
    // nothing about the one-shot.
    source->Stop();
    source->PlayOneShot(AudioClipRef("sounds/music.wav"));
    EXPECT_FALSE(source->isPlaying());
}

// The first row meets the four conditions and the other rows break one each, so a failing row
// names the condition that was ignored.
struct AwakeCase {
    const char* label;
    bool playOnAwake;
    bool hasClip;
    bool componentEnabled;
    bool objectActive;
    bool plays;
};

void PrintTo(const AwakeCase& c, std::ostream* os) { *os << c.label; }

class AudioSourceAwakeTest : public AudioSourceTest, public ::testing::WithParamInterface<AwakeCase> {};

TEST_P(AudioSourceAwakeTest, PlaysOnAwakeOnlyWhenEnabledOnAnActiveObjectWithAClip) {
    const AwakeCase& c = GetParam();
    GameObject* object = GameObject::Create("Speaker");
    // The source is set up on an inactive object, so the four conditions are judged together at
    // the last SetActive. In the objectInactive row that call passes false and the object never
    // goes live.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    if (c.hasClip) source->clip = AudioClipRef("sounds/music.wav");
    source->playOnAwake = c.playOnAwake;
    source->SetEnabled(c.componentEnabled);
    object->SetActive(c.objectActive);
    EXPECT_EQ(EventsOf(AudioEventKind::Play).size(), c.plays ? 1u : 0u);
    EXPECT_EQ(source->isPlaying(), c.plays);
    // A source without a clip must stay quiet here: playOnAwake with nothing to play is not logged
    // as an error.
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceAwakeTest,
                         ::testing::Values(AwakeCase{"enabledActive", true, true, true, true, true},
                                           AwakeCase{"flagOff", false, true, true, true, false},
                                           AwakeCase{"noClip", true, false, true, true, false},
                                           AwakeCase{"componentDisabled", true, true, false, true, false},
                                           AwakeCase{"objectInactive", true, true, true, false, false}),
                         [](const ::testing::TestParamInfo<AwakeCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(AudioSourceTest, PlayOnAwakeStartsAgainEachTimeTheSourceIsEnabled) {
    // This object is active from the start, so the source goes live as soon as it is added. It has
    // no clip yet, and nothing plays.
    GameObject* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    // Disabled before the clip is assigned, so that the SetEnabled(true) below is the first moment
    // with both a clip and a live source.
    source->SetEnabled(false);
    source->clip = AudioClipRef("sounds/music.wav");
    source->SetEnabled(true);
    source->SetEnabled(false);
    source->SetEnabled(true);
    // Two enables give two Plays, and the disable between them gives the one Stop, which leaves a
    // single voice.
    EXPECT_EQ(EventsOf(AudioEventKind::Play).size(), 2u);
    EXPECT_EQ(EventsOf(AudioEventKind::Stop).size(), 1u);
    EXPECT_EQ(audio->voiceCount(), 1u);
}

// Every way a source stops being live ends its voices.
struct EndCase {
    const char* label;
    // A plain function pointer is enough because the lambdas below capture nothing. It gets the
    // source and reaches the object or the parent from there.
    void (*end)(AudioSource&);
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.label; }

class AudioSourceEndTest : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioSourceEndTest, StopsTheClipAndOneShots) {
    GameObject* parent = GameObject::Create("Room");
    AudioSource* source = MakeSource("sounds/music.wav", true);
    // The parentDeactivated row needs a parent to switch off; the other rows run with it too, so
    // the set-up is the same for them.
    source->transform().SetParent(&parent->transform());
    source->Play();
    // A looping clip and a 2 s one-shot cannot run out within the single frame below, so voices
    // that are gone afterwards were ended by the source.
    source->PlayOneShot(AudioClipRef("sounds/music.wav"));
    ASSERT_EQ(audio->voiceCount(), 2u);
    GetParam().end(*source);
    // The result is judged after one frame, so an ending that completes during the frame counts as
    // well. The source must not be used from here on, since two of the rows destroy it.
    Frames(1);
    EXPECT_EQ(EventsOf(AudioEventKind::Stop).size(), 2u);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceEndTest,
    ::testing::Values(EndCase{"componentDisabled", [](AudioSource& s) { s.SetEnabled(false); }},
                      EndCase{"objectDeactivated", [](AudioSource& s) { s.gameObject().SetActive(false); }},
                      EndCase{"parentDeactivated",
                              [](AudioSource& s) { s.transform().parent()->gameObject().SetActive(false); }},
                      EndCase{"objectDestroyed", [](AudioSource& s) { engine::Destroy(&s.gameObject()); }},
                      EndCase{"componentDestroyed", [](AudioSource& s) { engine::Destroy(&s); }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.label); });

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayWithAWarning) {
    AudioSource* source = MakeSource();
    source->SetEnabled(false);
    // The difference of sequence numbers counts the lines logged since this point: one for each of
    // the two refused calls. The error count of 0 further down shows that they are below error
    // level.
    const std::size_t since = engine::Log::NextSequence();
    source->Play();
    source->PlayOneShot(AudioClipRef("sounds/coin.wav"));
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(engine::Log::NextSequence() - since, 2u);
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsVoicesWithoutEndingThem) {
    AudioSource* source = MakeSource("sounds/coin.wav");
    source->Play();
    // Three frames put the clip at 0.05 s, the place it must still hold after the pause.
    Frames(3);
    engine::AudioListener::SetPause(true);
    Frames(60);  // far past the clip's 0.3 s
    EXPECT_EQ(audio->voiceCount(), 1u);
    EXPECT_NEAR(source->time(), 0.05, 1e-4);
    engine::AudioListener::SetPause(false);
    // Another 0.5 s from 0.05 s goes past the end at 0.3 s, so the voice ends by itself once the
    // listener runs again.
    Frames(30);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, RegisteredOperationsAndStateWorkByName) {
    AudioSource* source = MakeSource();
    EXPECT_TRUE(engine::CallMethod(*source, "Play"));
    // The variant that takes a path can be called by name with a plain string value, with no
    // AudioClipRef to build.
    EXPECT_TRUE(engine::CallMethod(*source, "PlayOneShotPath", engine::Value("sounds/coin.wav")));
    EXPECT_TRUE(engine::CallMethod(*source, "SetMute", engine::Value(true)));
    const engine::TypeInfo& type = source->type();
    // write() takes the field's value out of the source, which is why its result can be compared
    // here. It works for read-only fields too.
    EXPECT_EQ(type.FindField("isPlaying")->write(source), true);
    EXPECT_TRUE(type.FindField("isPlaying")->readOnly);
    EXPECT_EQ(type.FindField("mute")->write(source), true);
    // The clip field is written as its content path, while events carry the short name, such as
    // "coin" below.
    EXPECT_EQ(type.FindField("clip")->write(source), "sounds/music.wav");
    EXPECT_EQ(EventsOf(AudioEventKind::OneShot).at(0).clip, "coin");
    // The mute came after the shot had started, so the 0 here is the change reaching a sounding
    // voice. at(0) throws if there is no one-shot instead of reading past the end.
    EXPECT_FLOAT_EQ(device().Volume(EventsOf(AudioEventKind::OneShot).at(0).voice), 0.0f);
    EXPECT_TRUE(engine::CallMethod(*source, "Stop"));
    EXPECT_EQ(type.FindField("isPlaying")->write(source), false);
}

}  // namespace
}  // namespace roomy_test
