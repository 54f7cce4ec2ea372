// AudioSource in scene files: clip paths checked at load, fields applied,
// bindings to its operations; and what happens with no AudioSystem at all.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneEvent.h"
#include "tests/engine/audio/AudioWorld.h"

namespace roomy_test {
namespace {

using engine::AudioEventKind;
using engine::AudioSource;
using engine::GameObject;

// Both arguments are pasted into the JSON unescaped, so clipJson must be a complete JSON value
// with its own quotes ("null" and "42" work too), and extra must begin with a comma, as in `,
// "loop": true`, because it follows the clip value directly inside the component's braces.
std::string SpeakerScene(const std::string& clipJson, const std::string& extra = "") {
    return R"({"objects": [{"id": "speaker", "name": "Speaker", "components": [{"type": "AudioSource", "clip": )" +
           clipJson + extra + "}]}]}";
}

class AudioSceneTest : public AudioWorldTest {};

// Nothing here calls Play. The one Play event has to come from the load itself, which also shows
// that playOnAwake is on when the file leaves it out, and that loop and volume were applied before
// the clip started, since the event already carries 0.5 and the loop flag.
TEST_F(AudioSceneTest, FieldsComeFromTheFileAndTheClipPlaysOnAwake) {
    WriteScenes({{"Room", SpeakerScene(R"("sounds/music.wav")", R"(, "loop": true, "volume": 0.5)")}});
    ASSERT_TRUE(world->LoadScene("Room"));
    auto* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, AudioEventKind::Play);
    EXPECT_EQ(events()[0].clip, "music");
    EXPECT_FLOAT_EQ(events()[0].volume, 0.5f);
    EXPECT_TRUE(events()[0].loop);
    EXPECT_TRUE(audio->IsLoaded("sounds/music.wav")) << "read while the scene was read";
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

// clipJson is raw JSON for SpeakerScene, quotes included, which lets one case pass a number
// instead of a string. problem is only a fragment that must appear somewhere in the log line.
struct BadClipCase {
    const char* label;
    const char* clipJson;
    const char* problem;
};

// GoogleTest finds this overload by argument lookup and prints the label for a failing case
// instead of the struct's raw bytes.
void PrintTo(const BadClipCase& c, std::ostream* os) { *os << c.label; }

// WithParamInterface is added on its own because AudioSceneTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class AudioSceneBadClipTest : public AudioSceneTest, public ::testing::WithParamInterface<BadClipCase> {};

// A refused clip fails the whole scene: LoadScene returns false, exactly one error is logged, and
// no Speaker object is left to be found or to play. The line must name both the object and the
// field, so that the author of a scene file can find the place.
TEST_P(AudioSceneBadClipTest, IsASceneLoadErrorNamingTheField) {
    const BadClipCase& c = GetParam();
    WriteScenes({{"Room", SpeakerScene(c.clipJson)}});
    EXPECT_FALSE(world->LoadScene("Room"));
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    const std::string line = LastLogLine();
    EXPECT_NE(line.find("object \"Speaker\", field \"AudioSource.clip\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    EXPECT_EQ(GameObject::Find("Speaker"), nullptr);
    EXPECT_TRUE(events().empty());
}

// The first three cases are strings refused for different reasons, and the last has the wrong JSON
// type. The labels become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSceneBadClipTest,
    ::testing::Values(BadClipCase{"missingFile", R"("sounds/nope.wav")", "no sound file \"sounds/nope.wav\""},
                      BadClipCase{"absolutePath", R"("/usr/share/sounds/x.wav")", "absolute paths are not allowed"},
                      BadClipCase{"climbsOut", R"("sounds/../../secret.wav")", "\"..\" is not allowed"},
                      BadClipCase{"notAString", "42", "expected a sound path"}),
    [](const ::testing::TestParamInfo<BadClipCase>& info) { return std::string(info.param.label); });

TEST_F(AudioSceneTest, AnUnreadableSoundFileIsASceneLoadErrorToo) {
    // The file exists and its path is acceptable, so the path checks pass and the failure has to
    // come from reading the contents, which have RIFF and WAVE marks but no usable chunks.
    WriteFile("sounds/broken.wav", "RIFF----WAVEnothing here");
    WriteScenes({{"Room", SpeakerScene(R"("sounds/broken.wav")")}});
    EXPECT_FALSE(world->LoadScene("Room"));
    const std::string line = LastLogLine();
    EXPECT_NE(line.find("field \"AudioSource.clip\": sound \"sounds/broken.wav\" could not be read"),
              std::string::npos)
        << line;
}

TEST_F(AudioSceneTest, AnEmptyClipIsAllowedAndPlaysNothing) {
    WriteScenes({{"Room", SpeakerScene("null")}});
    ASSERT_TRUE(world->LoadScene("Room"));
    // With playOnAwake left on, the load has already had its chance to play the missing clip; this
    // call covers the explicit route as well. Neither may log an error or reach the device.
    GameObject::Find("Speaker")->GetComponent<AudioSource>()->Play();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

TEST_F(AudioSceneTest, WithoutAnAudioSystemAtLoadABadClipLoadsAndFailsOnceWhenPlayed) {
    // The world was given a raw pointer to the system, so the system is taken out of the world
    // before it is destroyed.
    world->RemoveSubsystem(audio.get());
    audio.reset();
    WriteScenes({{"Room", SpeakerScene(R"("sounds/nope.wav")", R"(, "playOnAwake": false)")}});
    ASSERT_TRUE(world->LoadScene("Room"));
    EXPECT_EQ(ErrorsSinceStart(), 0u);

    // The new system goes into the fixture's own member, so events() reads the new device and
    // TearDown removes and frees it like the first one.
    audio = std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>());
    world->AddSubsystem(audio.get());
    auto* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    // The path was not checked at load because no system was there, so the first Play is where the
    // bad file is found. The second Play and the one-shot of the same clip add no further line.
    source->Play();
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_EQ(ErrorsSinceStart(), 1u) << "one line for the bad file, however often it is played";
    EXPECT_TRUE(events().empty());
}

TEST_F(AudioSceneTest, WithoutAnAudioSystemEveryCallDoesNothingAndSaysNothing) {
    world->RemoveSubsystem(audio.get());
    audio.reset();
    WriteScenes({{"Room", SpeakerScene(R"("sounds/music.wav")")}});
    ASSERT_TRUE(world->LoadScene("Room"));
    // Taken after the load, so only the calls below are measured. Comparing sequence numbers
    // catches a line of any level, where ErrorsSinceStart would let a warning through.
    const std::size_t since = engine::Log::NextSequence();
    auto* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    source->Play();
    source->PlayOneShotPath("sounds/coin.wav");
    source->SetMute(true);
    source->SetVolume(0.2f);
    source->Pause();
    source->UnPause();
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    source->Stop();
    GameObject::Find("Speaker")->SetActive(false);
    EXPECT_EQ(engine::Log::NextSequence(), since);
}

TEST_F(AudioSceneTest, ASceneEventBindingPlaysAOneShotByPath) {
    // The speaker has no clip, so any sound must come from the path in the binding. The two calls
    // are listed in the order the test relies on: the shot starts first, and the mute must then
    // reach a voice that is already playing.
    const char* scene = R"({"objects": [
      {"id": "speaker", "name": "Speaker", "components": [{"type": "AudioSource", "playOnAwake": false}]},
      {"id": "button", "name": "Button", "components": [{"type": "Probe", "onPing": [
        {"target": "speaker", "component": "AudioSource", "method": "PlayOneShotPath", "arg": "sounds/click.wav"},
        {"target": "speaker", "component": "AudioSource", "method": "SetMute", "arg": true}]}]}
    ]})";
    WriteScenes({{"Room", scene}});
    ASSERT_TRUE(world->LoadScene("Room"));
    GameObject::Find("Button")->GetComponent<Probe>()->Raise();
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, AudioEventKind::OneShot);
    EXPECT_EQ(events()[0].clip, "click");
    EXPECT_FLOAT_EQ(device().Volume(events()[0].voice), 0.0f) << "the second call muted it";
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

TEST_F(AudioSceneTest, UnloadingTheSceneStopsItsSources) {
    // The clip loops, so it cannot end by itself and the single Stop event can only come from
    // replacing the scene.
    WriteScenes(
        {{"Room", SpeakerScene(R"("sounds/music.wav")", R"(, "loop": true)")}, {"Empty", R"({"objects": []})"}});
    ASSERT_TRUE(world->LoadScene("Room"));
    ASSERT_EQ(audio->voiceCount(), 1u);
    ASSERT_TRUE(world->LoadScene("Empty"));
    EXPECT_EQ(audio->voiceCount(), 0u);
    EXPECT_EQ(EventsOf(AudioEventKind::Stop).size(), 1u);
}

}  // namespace
}  // namespace roomy_test
