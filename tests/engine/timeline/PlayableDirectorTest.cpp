// PlayableDirector driving timelines in scaled game time: when it ends, what
// each track does to its bound object on the way, and faulty timelines.
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioWorld.h"

namespace roomy_test {
namespace {

using engine::AudioEventKind;
using engine::GameObject;
using engine::PlayableDirector;
using engine::PlayState;

// Has no tracks, so tests using it see only the director's clock, state and stopped event.
constexpr const char* kOneSecond = R"({"duration": 1, "tracks": []})";

// Shared fixture: MakeDirector builds a director that waits for an explicit Play, and stops counts
// how often its stopped event was raised.
class DirectorTest : public AudioWorldTest {
protected:
    // A director on a timeline written from `timeline`, bound to the given objects by name.
    PlayableDirector* MakeDirector(const std::string& timeline,
                                   const std::vector<std::pair<std::string, GameObject*>>& bindings = {}) {
        WriteFile("timelines/T.json", timeline);
        GameObject* object = GameObject::Create("Director");
        // Kept inactive while its fields are filled in, so the component is not enabled before it
        // has its asset, its bindings and playOnAwake switched off.
        object->SetActive(false);
        auto* director = object->AddComponent<PlayableDirector>();
        director->playableAsset = "timelines/T.json";
        director->playOnAwake = false;
        for (const auto& [name, target] : bindings) director->bindings.push_back({name, target});
        object->SetActive(true);
        director->stopped.AddListener([this] { ++stops; });
        return director;
    }
    int stops = 0;
};

// One time scale with the number of frames a one-second timeline then needs.
struct ScaleCase {
    float timeScale;
    int framesToEnd;
};
// GoogleTest finds this overload by its name and prints a failing parameter with it instead of raw
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "time scale " << c.timeScale; }

class DirectorTimeScaleTest : public DirectorTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DirectorTimeScaleTest, PlaysUntilItsDurationInScaledTimeThenStops) {
    engine::Time::timeScale = GetParam().timeScale;
    PlayableDirector* director = MakeDirector(kOneSecond);
    director->Play();
    // Stops one frame short of the end, so the single frame below must be the one that ends
    // playback, neither earlier nor later.
    Frames(GetParam().framesToEnd - 1);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_LT(director->time(), 1.0);
    EXPECT_EQ(stops, 0);
    Frames(1);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->time(), 1.0) << "held at the duration";
    EXPECT_EQ(stops, 1);
}

// A frame is 1/60 s before scaling, so one second takes 60 / scale frames: 60 / 0.25 = 240, and 60
// / 2 = 30.
INSTANTIATE_TEST_SUITE_P(Scales, DirectorTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{0.5f, 120}, ScaleCase{2.0f, 30},
                                           ScaleCase{0.25f, 240}));

// The float sum is about 1.39999998, so a plain comparison with 1.4 would need a third frame. The
// director has to accept the tiny shortfall and then report exactly the duration, as the
// near-exact double comparison demands.
TEST_F(DirectorTest, EndsOnTheFrameThatReachesTheDurationThoughFloatFramesSumJustShort) {
    PlayableDirector* director = MakeDirector(R"({"duration": 1.4, "tracks": []})");
    director->Play();
    world->RunFrame(0.7f);
    world->RunFrame(0.7f);  // 0.7f + 0.7f is a hair below 1.4
    EXPECT_FALSE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 1.4);
    EXPECT_EQ(stops, 1);
}

TEST_F(DirectorTest, TimeScaleZeroFreezesIt) {
    engine::Time::timeScale = 0.0f;
    PlayableDirector* director = MakeDirector(kOneSecond);
    director->Play();
    // Far more frames than the timeline is long, so any time leaking through a zero scale would
    // show.
    Frames(1000);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_EQ(stops, 0);
    engine::Time::timeScale = 1.0f;
    // Exactly one second of frames ends it, which shows that the frozen frames left nothing behind
    // to be caught up.
    Frames(60);
    EXPECT_EQ(stops, 1);
}

// Covers both ways to end: running out, which leaves the time at the duration, and Stop halfway,
// which puts it back to 0. Each raises the event once, while Stop on a stopped director raises
// nothing.
TEST_F(DirectorTest, StoppedIsRaisedOnceEachTimePlaybackEnds) {
    PlayableDirector* director = MakeDirector(kOneSecond);
    director->Play();
    // Runs well past the 60 frames needed, so an event repeated on later frames would be counted
    // too.
    Frames(200);
    EXPECT_EQ(stops, 1);
    director->Stop();  // already stopped
    EXPECT_EQ(stops, 1);
    director->Play();
    EXPECT_DOUBLE_EQ(director->time(), 0.0) << "playing again starts from the beginning";
    // Thirty frames reach 0.5 s, so this Stop interrupts real playback and must raise the event.
    Frames(30);
    director->Stop();
    EXPECT_EQ(stops, 2);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    Frames(100);
    EXPECT_EQ(stops, 2);
}

// Differs from the default wrap mode only in the final time, 0 instead of the duration; the event
// is still raised once.
TEST_F(DirectorTest, WrapModeNoneGoesBackToZeroAtTheEnd) {
    PlayableDirector* director = MakeDirector(kOneSecond);
    director->wrapMode = engine::DirectorWrapMode::None;
    director->Play();
    Frames(60);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_EQ(stops, 1);
}

TEST_F(DirectorTest, PauseHoldsTimeAndResumeGoesOn) {
    PlayableDirector* director = MakeDirector(kOneSecond);
    director->Play();
    Frames(30);
    director->Pause();
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_FALSE(director->isPlaying());
    // Paused frames must not count: 30 before the pause and 30 after it make up the 60 of one
    // second.
    Frames(100);
    EXPECT_NEAR(director->time(), 0.5, 1e-5);
    EXPECT_EQ(stops, 0);
    director->Resume();
    // Brings playback to 59 of 60 frames, so it must still be running here and end on the next
    // one.
    Frames(29);
    EXPECT_TRUE(director->isPlaying());
    Frames(1);
    EXPECT_EQ(stops, 1);
}

TEST_F(DirectorTest, ActivationTrackSwitchesItsTargetAtTheClipEdgesAndLeavesItAtTheEnd) {
    GameObject* banner = GameObject::Create("Banner");
    // The clip covers the middle of the timeline, so the target has to be switched off, on and off
    // again.
    PlayableDirector* director = MakeDirector(R"({"duration": 2, "tracks": [
        {"kind": "activation", "target": "Banner", "clips": [{"start": 0.5, "end": 1.5}]}]})",
                                              {{"Banner", banner}});
    director->Play();
    EXPECT_FALSE(banner->activeSelf()) << "evaluated at 0 as soon as it plays";
    // Quarter-second frames land exactly on the edges.
    const bool expected[] = {false, true, true, true, true, false, false, false};  // t = 0.25 .. 2.0
    // Entry i is checked at t = (i + 1) * 0.25. Entry 1 (t = 0.5) is the first one on and entry 5
    // (t = 1.5) the first one off, so a clip includes its start but not its end.
    for (int i = 0; i < 8; ++i) {
        world->RunFrame(0.25f);
        EXPECT_EQ(banner->activeSelf(), expected[i]) << "t = " << director->time();
    }
    EXPECT_FALSE(director->isPlaying());
    // Switched on by hand after the end, at a time when the track itself would want it off; the
    // frames that follow must not undo that.
    banner->SetActive(true);
    Frames(10);
    EXPECT_TRUE(banner->activeSelf()) << "a stopped director leaves objects alone";
}

// A clip end is normally exclusive, but one that coincides with the duration must not switch the
// target off on the last frame. Here the clip ends at 1 s, just where playback stops.
TEST_F(DirectorTest, AnActivationClipToTheEndLeavesItsTargetActive) {
    GameObject* banner = GameObject::Create("Banner");
    PlayableDirector* director = MakeDirector(R"({"duration": 1, "tracks": [
        {"kind": "activation", "target": "Banner", "clips": [{"start": 0.5, "end": 1}]}]})",
                                              {{"Banner", banner}});
    director->Play();
    Frames(60);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_TRUE(banner->activeSelf());
}

TEST_F(DirectorTest, TransformTrackMovesItsTargetThroughTheKeys) {
    GameObject* cube = GameObject::Create("Cube");
    PlayableDirector* director = MakeDirector(R"({"duration": 2, "tracks": [
        {"kind": "transform", "target": "Cube", "keys": [
          {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
          {"time": 2, "position": [4, 2, -2], "rotation": [0, 90, 0]}]}]})",
                                              {{"Cube", cube}});
    // A position that no key contains, so the check after Play can pass only if the track has
    // overwritten it.
    cube->transform().SetLocalPosition({9, 9, 9});
    director->Play();
    EXPECT_EQ(cube->transform().localPosition(), glm::vec3(0)) << "the first key applies at once";
    // Four quarter-second frames reach 1 s, halfway between the keys at 0 and 2. Linear blending
    // gives half of (4, 2, -2), which is (2, 1, -1), and half of the 90 degree turn.
    for (int i = 0; i < 4; ++i) world->RunFrame(0.25f);
    const glm::vec3 mid = cube->transform().localPosition();
    EXPECT_NEAR(mid.x, 2.0f, 1e-5f);
    EXPECT_NEAR(mid.y, 1.0f, 1e-5f);
    EXPECT_NEAR(mid.z, -1.0f, 1e-5f);
    EXPECT_NEAR(cube->transform().localEulerAngles().y, 45.0f, 1e-3f);
    // One second is left and 120 frames are two, so the target must come to rest on the last key
    // and not run beyond it.
    Frames(120);
    EXPECT_EQ(cube->transform().localPosition(), glm::vec3(4, 2, -2));
    EXPECT_NEAR(cube->transform().localEulerAngles().y, 90.0f, 1e-3f);
}

// One cue lies at the very start and one at the middle, so firing on Play and firing on a later
// frame are both covered.
constexpr const char* kAudioTimeline = R"({"duration": 1, "tracks": [
    {"kind": "audio", "target": "Speaker", "clips": [
      {"start": 0, "clip": "sounds/coin.wav", "volume": 0.8}, {"start": 0.5, "clip": "sounds/click.wav"}]}]})";

// Each match adds its bool as 0 or 1. The clip is given by its bare name, as events carry "coin"
// where the timeline says "sounds/coin.wav".
int OneShotsOf(const std::vector<engine::AudioEvent>& events, const std::string& clip) {
    int n = 0;
    for (const auto& e : events) n += e.kind == AudioEventKind::OneShot && e.clip == clip;
    return n;
}

// A cue fires when the time passes it, not on every frame after it, and pausing must not make it
// fire again. The source's volume and mute apply to the cue as well.
TEST_F(DirectorTest, AudioTrackFiresEachCueOncePerCrossingThroughTheTargetsSource) {
    GameObject* speaker = GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->SetVolume(0.5f);
    PlayableDirector* director = MakeDirector(kAudioTimeline, {{"Speaker", speaker}});
    director->Play();
    EXPECT_EQ(OneShotsOf(events(), "coin"), 1) << "the cue at 0 fires on play";
    // 29 frames are about 0.483 s, just before the cue at 0.5; the next frame reaches it.
    Frames(29);
    EXPECT_EQ(OneShotsOf(events(), "click"), 0);
    Frames(1);
    EXPECT_EQ(OneShotsOf(events(), "click"), 1);
    // Pauses right on the cue, the spot where resuming could most easily fire it a second time.
    director->Pause();
    director->Resume();
    Frames(60);
    EXPECT_EQ(OneShotsOf(events(), "coin"), 1);
    EXPECT_EQ(OneShotsOf(events(), "click"), 1);
    ASSERT_GE(events().size(), 1u);
    // The first event is the coin cue: 0.8 from the timeline times 0.5 from the source is 0.4.
    EXPECT_FLOAT_EQ(events()[0].volume, 0.4f) << "cue volume times the source's volume";

    source->SetMute(true);  // the source's mute covers the timeline's shots too
    director->Play();
    Frames(60);
    EXPECT_EQ(OneShotsOf(events(), "coin"), 2) << "a second play crosses the cues again";
    EXPECT_EQ(OneShotsOf(events(), "click"), 2);
    // Muted shots are still recorded as events, only with volume 0, which is why the counts above
    // go up to 2.
    EXPECT_FLOAT_EQ(events().back().volume, 0.0f);
}

// Covers two ways to lack a source: a bound object without an AudioSource, and a track that names
// no target. Both must sound without logging an error.
TEST_F(DirectorTest, AudioCuesWithoutASourcePlayAsFreeVoices) {
    GameObject* plain = GameObject::Create("Plain");  // bound, but has no AudioSource
    WriteFile("timelines/Free.json", R"({"duration": 1, "tracks": [
        {"kind": "audio", "clips": [{"start": 0.25, "clip": "sounds/coin.wav", "volume": 0.6}]}]})");
    PlayableDirector* director = MakeDirector(kAudioTimeline, {{"Speaker", plain}});
    director->Play();
    Frames(60);
    // The asset is changed between two plays of the same director, so the next Play has to load
    // the new file rather than reuse the old timeline.
    director->playableAsset = "timelines/Free.json";
    director->Play();
    Frames(60);
    // One coin shot comes from each timeline, while the click exists only in the first.
    EXPECT_EQ(OneShotsOf(events(), "coin"), 2);
    EXPECT_EQ(OneShotsOf(events(), "click"), 1);
    // The last event belongs to the second timeline, and its volume is the cue's own 0.6, with no
    // source to scale it.
    EXPECT_FLOAT_EQ(events().back().volume, 0.6f);
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

TEST_F(DirectorTest, AnUnboundTrackIsSkippedWithAWarningAndTheRestPlays) {
    GameObject* cube = GameObject::Create("Cube");
    PlayableDirector* director = MakeDirector(R"({"duration": 1, "tracks": [
        {"kind": "activation", "target": "Missing", "clips": [{"start": 0, "end": 1}]},
        {"kind": "transform", "target": "Cube", "keys": [{"time": 1, "position": [1, 0, 0]}]}]})",
                                              {{"Cube", cube}});
    // Sequence numbers grow with each log line, so the difference below is the number of lines
    // that Play wrote.
    const std::size_t since = engine::Log::NextSequence();
    director->Play();
    EXPECT_EQ(engine::Log::NextSequence() - since, 1u);
    EXPECT_NE(LastLogLine().find("activation track 0 of \"timelines/T.json\" targets \"Missing\""), std::string::npos)
        << LastLogLine();
    // The only key is at 1 s, yet it applies as soon as Play is called: before its first key a
    // track holds that key's pose. It also shows that the track after the skipped one still runs.
    EXPECT_EQ(cube->transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

// A faulty timeline with the error it must give. The label also becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct FaultyCase {
    const char* label;
    const char* file;  // nullptr: no file at all
    // The text expected straight after the quoted timeline path, giving the track, clip or key at
    // fault, if there is one, and the reason.
    const char* where;
};

void PrintTo(const FaultyCase& c, std::ostream* os) { *os << c.label; }

class DirectorFaultyTimelineTest : public DirectorTest, public ::testing::WithParamInterface<FaultyCase> {};

// A faulty timeline is refused as a whole. Play is called three times, with frames in between, yet
// the error may be logged only once.
TEST_P(DirectorFaultyTimelineTest, GivesOneErrorLineAndPlaysNothing) {
    const FaultyCase& c = GetParam();
    GameObject* banner = GameObject::Create("Banner");
    // A std::string cannot be built from a null pointer, so the missing-file case writes an empty
    // file first and removes it on the next line.
    PlayableDirector* director = MakeDirector(c.file ? c.file : "", {{"Banner", banner}});
    if (!c.file) std::filesystem::remove(content / "timelines" / "T.json");
    director->Play();
    director->Play();
    Frames(120);
    director->Play();
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    const std::string line = LastLogLine();
    // rfind with position 0 matches only at the start of the line, so this checks a prefix, while
    // the find below accepts its text at any position.
    EXPECT_EQ(line.rfind(std::string("Timeline \"timelines/T.json\"") + c.where, 0), 0u) << line;
    EXPECT_NE(line.find("(PlayableDirector on \"Director\" plays nothing)"), std::string::npos) << line;
    EXPECT_FALSE(director->isPlaying());
    // In the case with an activation clip the clip starts at 1 s, so a track that ran would have
    // switched the banner off at time 0.
    EXPECT_TRUE(banner->activeSelf()) << "its tracks never ran";
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(stops, 0);
}

// Tracks, clips and keys are counted from 0, so the second track is "track 1". In the unknownKind
// case the first track is valid and has a cue at 0, yet no sound may play, because one bad track
// rejects them all. 1e400 is too large for a double and fails in the JSON parser, while 1e300
// parses and is caught by the position limit.
INSTANTIATE_TEST_SUITE_P(
    Faults, DirectorFaultyTimelineTest,
    ::testing::Values(
        FaultyCase{"malformedJson", R"({"duration": 2, "tracks": [)", ": malformed JSON"},
        FaultyCase{"numberBeyondADouble", R"({"duration": 1e400, "tracks": []})",
                   ": bad JSON value: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        FaultyCase{"missingFile", nullptr, ": cannot open the file"},
        FaultyCase{"durationNoPlayerWaitsFor", R"({"duration": 86400, "tracks": []})",
                   ": \"duration\" must be at most 3600 seconds"},
        FaultyCase{"positionBeyondAnyRoom", R"({"duration": 2, "tracks": [
            {"kind": "transform", "target": "Banner", "keys": [{"time": 1, "position": [1e300, 0, 0]}]}]})",
                   ", track 0, key 0: \"position\" must be within -1e6 to 1e6"},
        FaultyCase{"unknownKind", R"({"duration": 2, "tracks": [
            {"kind": "audio", "clips": [{"start": 0, "clip": "sounds/coin.wav"}]},
            {"kind": "fade", "target": "Banner"}]})",
                   ", track 1: unknown track kind \"fade\""},
        FaultyCase{"clipOutsideTheDuration", R"({"duration": 2, "tracks": [
            {"kind": "activation", "target": "Banner", "clips": [{"start": 1, "end": 3}]}]})",
                   ", track 0, clip 0: end 3 is outside the duration"},
        FaultyCase{"missingSound", R"({"duration": 2, "tracks": [
            {"kind": "audio", "clips": [{"start": 1, "clip": "sounds/nope.wav"}]}]})",
                   ", track 0, clip 0: no sound file \"sounds/nope.wav\""}),
    [](const ::testing::TestParamInfo<FaultyCase>& info) { return std::string(info.param.label); });

// Deactivating the object ends playback without raising stopped and leaves the target where it
// was. Activating it again plays from the beginning, as playOnAwake is set.
TEST_F(DirectorTest, DisablingItStopsItQuietlyAndPlayOnAwakeStartsItAgain) {
    GameObject* cube = GameObject::Create("Cube");
    PlayableDirector* director = MakeDirector(R"({"duration": 1, "tracks": [
        {"kind": "transform", "target": "Cube", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [1, 0, 0]}]}]})",
                                              {{"Cube", cube}});
    // Set only after MakeDirector has activated the object, so the first playback comes from the
    // explicit Play below.
    director->playOnAwake = true;
    director->Play();
    Frames(30);
    director->gameObject().SetActive(false);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(stops, 0);
    // Taken halfway through the move, so any further update by the disabled director would change
    // it.
    const glm::vec3 left = cube->transform().localPosition();
    Frames(10);
    EXPECT_EQ(cube->transform().localPosition(), left);
    director->gameObject().SetActive(true);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    // The first key has been applied during activation itself, before any frame has run.
    EXPECT_EQ(cube->transform().localPosition(), glm::vec3(0));
}

// Play is called from inside the stopped event, so the director must have finished stopping before
// it raises the event, or the restart would be lost.
TEST_F(DirectorTest, AStoppedListenerCanPlayItAgain) {
    PlayableDirector* director = MakeDirector(kOneSecond);
    // Shared, so that every copy of the listener counts on the same number.
    auto replays = std::make_shared<int>(0);
    director->stopped.AddListener([director, replays] {
        // Only the first end starts a replay; the second finds the count at 1 and lets the
        // director rest, which makes two stops in all.
        if ((*replays)++ == 0) director->Play();
    });
    director->Play();
    Frames(60);
    EXPECT_TRUE(director->isPlaying());
    Frames(60);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(stops, 2);
}

// --- from scene files --------------------------------------------------------

class DirectorSceneTest : public DirectorTest {};

TEST_F(DirectorSceneTest, BindingsWrapModeAndTheStoppedEventComeFromTheFile) {
    WriteFile("timelines/Intro.json", R"({"duration": 0.5, "tracks": [
        {"kind": "activation", "target": "Door", "clips": [{"start": 0, "end": 0.25}]}]})");
    // Objects refer to each other by id, while a binding's name has to equal the target named in
    // the track: "Door" in the timeline leads through the binding to the object with the id
    // "door".
    WriteScenes({{"Intro", R"({"objects": [
      {"id": "door", "name": "Door"},
      {"id": "probe", "name": "Probe", "components": [{"type": "Probe", "label": "probe"}]},
      {"id": "director", "name": "Director", "components": [{"type": "PlayableDirector",
        "playableAsset": "timelines/Intro.json", "wrapMode": "none",
        "bindings": [{"name": "Door", "target": "door"}],
        "stopped": [{"target": "probe", "component": "Probe", "method": "Ping"}]}]}
    ]})"}});
    ASSERT_TRUE(world->LoadScene("Intro"));
    auto* director = GameObject::Find("Director")->GetComponent<PlayableDirector>();
    auto* probe = GameObject::Find("Probe")->GetComponent<Probe>();
    EXPECT_TRUE(director->isPlaying()) << "playOnAwake is on by default";
    // Reads the value through the component's registered fields, which give enums as the
    // lower-case words that scene files use.
    EXPECT_EQ(director->type().FindField("state")->write(director), "playing");
    // One second is twice the timeline's length, so the probe's count of 1 also shows that the
    // event was not repeated.
    Frames(60);
    EXPECT_EQ(probe->counter, 1);
    EXPECT_EQ(director->wrapMode, engine::DirectorWrapMode::None);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_EQ(director->type().FindField("isPlaying")->write(director), false);
    EXPECT_EQ(director->type().FindField("wrapMode")->write(director), "none");
    // The door was switched off at 0.25 and, found by the scene's own lookup, stays off.
    EXPECT_EQ(GameObject::Find("Door"), nullptr);
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

// A wrong word must fail the whole load instead of falling back to a default, and the message has
// to list the accepted words.
TEST_F(DirectorSceneTest, AnUnknownWrapModeIsASceneLoadErrorNamingTheField) {
    WriteScenes({{"Intro", R"({"objects": [{"name": "Director", "components": [
        {"type": "PlayableDirector", "playableAsset": "timelines/Intro.json", "wrapMode": "loop"}]}]})"}});
    EXPECT_FALSE(world->LoadScene("Intro"));
    EXPECT_NE(LastLogLine().find("field \"PlayableDirector.wrapMode\": expected \"hold\" or \"none\""),
              std::string::npos)
        << LastLogLine();
}

TEST_F(DirectorSceneTest, TheShippedDemoPlaysToItsEndWithoutComplaint) {
    world->SetContentDir(ROOMY_CONTENT_DIR);
    ASSERT_TRUE(world->LoadBuildList());
    // Marked after the build list has loaded, so that only lines from the scene itself are judged
    // at the end.
    const std::size_t since = engine::Log::NextSequence();
    ASSERT_TRUE(world->LoadScene("TimelineDemo")) << LastLogLine();
    auto* director = GameObject::Find("Director")->GetComponent<PlayableDirector>();
    ASSERT_TRUE(director->isPlaying());
    const double duration = director->duration();
    ASSERT_GT(duration, 0.0);
    // The cast drops a part frame and the 2 makes up for it: 1.51 s is 90.6 frames, cut to 90, and
    // 92 are run.
    const int frames = static_cast<int>(duration * 60.0) + 2;
    Frames(frames);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_FALSE(EventsOf(AudioEventKind::OneShot).empty());
    // The log also holds lines from before the mark, which are passed over; each later one must be
    // plain information, so even a warning fails the test.
    for (const auto& line : engine::Log::Lines()) {
        if (line.sequence >= since) {
            EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
        }
    }
}

}  // namespace
}  // namespace roomy_test
