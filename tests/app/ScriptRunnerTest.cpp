// Scripts run on a headless host over the fixture content: every command kind
// passing, failed expects (status 1), script errors (status 2), the set-up
// window before the first scene, the state dump and the command table's
// extension point.
#include <fstream>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "ScopedCommand.h"
#include "engine/core/GlobalFlags.h"
#include "app/Host.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/detail/AdReadiness.h"

namespace roomy_test {
namespace {

// These three variables stand in for a game's own globals, one for each value type the script
// commands handle here: integer, boolean and string. They sit at namespace scope because the
// fixture registers their addresses, which have to stay valid for as long as the names are
// registered.
int testCoins = 0;
bool testFromMain = false;
std::string testRoomName;

// Adds the three registered globals to the host fixture. Tests read back what a run did through
// the fixture's output, host and dataDir, or from the engine's process-wide services. Each Run
// counts frames and script lines afresh, but files in dataDir carry over from one Run to the next
// within a test, and several tests depend on that.
class ScriptRunnerTest : public HostFixture {
protected:
    // The base set-up goes first. The variables outlive a single test, so they return to their
    // zero values before being registered; otherwise a case such as "found 0" for testCoins would
    // depend on which test ran before.
    void SetUp() override {
        HostFixture::SetUp();
        testCoins = 0;
        testFromMain = false;
        testRoomName.clear();
        engine::RegisterGlobalVariable("testCoins", &testCoins);
        engine::RegisterGlobalVariable("testFromMain", &testFromMain);
        engine::RegisterGlobalVariable("testRoomName", &testRoomName);
    }
    // Undoes the registrations before the base tears down, so the names do not stay in the global
    // table pointing at this file's variables once the test is over.
    void TearDown() override {
        engine::UnregisterGlobal("testCoins");
        engine::UnregisterGlobal("testFromMain");
        engine::UnregisterGlobal("testRoomName");
        HostFixture::TearDown();
    }

    // Parses without exceptions: malformed or empty text yields a discarded value instead of
    // throwing. The stream check only records a failure and carries on, so a missing file also
    // ends up as a discarded value. A caller that goes on to index many members should assert that
    // the result is not discarded first.
    nlohmann::json ReadJson(const std::filesystem::path& file) {
        std::ifstream in(file);
        EXPECT_TRUE(in) << file;
        return nlohmann::json::parse(in, nullptr, false);
    }
};

// One script that must pass. The name only labels the failure message; the summary pins both the
// number of commands and the number of frames they cost.
struct Passing {
    const char* name;
    const char* script;
    const char* summary;  // the last line of the output
};

// The summaries fix the frame cost of each command. A call or a scene change takes one frame,
// while set and expect take none, so ten commands with five calls end at 5 frames. Time converts
// at 60 frames a second: "wait 0.5" gives 30. A key held for 0.5 seconds takes 30 frames held plus
// one for the release, hence 31, and a tap takes 1 + 1.
TEST_F(ScriptRunnerTest, EveryCommandKindPasses) {
    // Every case relies on the fixture's starting state, for example Gadget.count at 1, so "call
    // Gadget.Add 5" leaves 6 and a reloaded scene shows 1 again. Gadget B comes before Gadget A
    // under Panel but is inactive, which is why Shout reaches A. The speed 1.50005 matches a field
    // of 1.5 because numbers compare with a tolerance. Comment lines and blank lines do not count
    // as commands.
    const Passing cases[] = {
        {"frames", "frames 5\nexpect field Gadget.updates 5\nexpect field Gadget.started true",
         "script passed: 3 commands, 5 frames"},
        {"wait", "wait 0.5\nexpect field Gadget.updates 30", "script passed: 2 commands, 30 frames"},
        {"wait zero", "wait 0\nexpect field Gadget.started false", "script passed: 2 commands, 0 frames"},
        {"key tap",
         "key Space\nexpect field Gadget.spacePresses 1\nexpect field Gadget.spaceHeldFrames 1\n"
         "expect field Gadget.spaceReleases 1",
         "script passed: 4 commands, 2 frames"},
        {"key held",
         "key space 0.5\nexpect field Gadget.spacePresses 1\nexpect field Gadget.spaceHeldFrames 30\n"
         "expect field Gadget.spaceReleases 1",
         "script passed: 4 commands, 31 frames"},
        {"scene",
         "scene \"Level\"\nexpect scene \"Level\"\nexpect log \"level started\"\nexpect field LevelMarker.finished 0\n"
         "call LevelMarker.Finish\nexpect field LevelMarker.finished 1",
         "script passed: 6 commands, 2 frames"},
        {"scene bare name", "scene Level\nexpect scene Level", "script passed: 2 commands, 1 frame"},
        {"scene reload gives a fresh copy that has started",
         "call Gadget.Add 5\nexpect field Gadget.count 6\nscene \"Menu\"\nexpect field Gadget.count 1\n"
         "expect field Gadget.started true",
         "script passed: 5 commands, 2 frames"},
        {"call with each argument kind",
         "call Gadget.SetSpeed 2.25\nexpect field Gadget.speed 2.25\ncall Gadget.SetArmed false\n"
         "expect field Gadget.armed false\ncall Gadget.Add -4\nexpect field Gadget.count -3\ncall Gadget.Reset\n"
         "expect field Gadget.count 0\ncall Gadget.Say \"hello there\"\nexpect log \"gadget says hello there\"",
         "script passed: 10 commands, 5 frames"},
        {"call reaches the first active component",
         "call Gadget.Shout\nexpect log \"gadget a shouts\"\nexpect no-log \"gadget b shouts\"",
         "script passed: 3 commands, 1 frame"},
        // The load completes at the load point of the call's frame; the level starts in the next one.
        {"call loading a scene",
         "call Gadget.GoToLevel\nexpect scene \"Level\"\nexpect no-log \"level started\"\nframes 1\n"
         "expect log \"level started\"",
         "script passed: 5 commands, 2 frames"},
        {"call that throws goes on", "call Gadget.Explode\ncall Gadget.Add 1\nexpect field Gadget.count 2",
         "script passed: 3 commands, 2 frames"},
        {"comments and escapes",
         "# a comment\n\ncall Gadget.Say \"a \\\"quoted\\\" \\\\ word\"   # why\n"
         "expect log \"gadget says a \\\"quoted\\\" \\\\ word\"",
         "script passed: 2 commands, 1 frame"},
        {"fields of each kind",
         "expect field Gadget.offset [1, 2, 3]\nexpect field Gadget.levels [1,2,3]\nexpect field Gadget.label \"a\"\n"
         "expect field Gadget.label a\nexpect field Gadget.armed true\nexpect field Gadget.speed 1.50005\n"
         "expect field Gadget.buddy \"Panel/Gadget B\"\nexpect field PrefReader.key startCoins",
         "script passed: 8 commands, 0 frames"},
        {"active states",
         "expect active \"Panel/Gadget A\" true\nexpect active \"Panel/Gadget B\" false\n"
         "expect active-self \"Panel/Gadget B/Light\" true\nexpect active \"Panel/Gadget B/Light\" false\n"
         "expect active-self \"Buttons/Level 4/[0]\" false\nexpect active \"Buttons/Level 1/[0]\" true\n"
         "expect active #MainCamera true\nexpect active Gadget[label=b] false",
         "script passed: 8 commands, 0 frames"},
        {"prefs",
         "set prefs coins 12\nexpect prefs coins 12\nwipe prefs\nexpect prefs coins absent\nframes 1\n"
         "set prefs coins -3\nexpect prefs coins -3",
         "script passed: 7 commands, 1 frame"},
        {"globals",
         "set global testCoins 40\nexpect global testCoins 40\nset global testFromMain true\n"
         "expect global testFromMain true\nset global testRoomName \"Cozy Room\"\n"
         "expect global testRoomName \"Cozy Room\"",
         "script passed: 6 commands, 0 frames"},
        {"empty script", "# nothing to do\n", "script passed: 0 commands, 0 frames"},
    };
    // Each case gets its own Run, so the frame count in a summary covers that script alone.
    for (const Passing& c : cases) {
        EXPECT_EQ(Run(c.script), roomy::kScriptPassed) << c.name << "\n" << output;
        // Compares everything from "script passed" to the end of the output, so a line printed
        // after the summary fails the case as surely as a wrong count. The singular form matters
        // too: one frame reads "1 frame".
        EXPECT_EQ(output.substr(output.find("script passed")), std::string(c.summary) + "\n") << c.name;
    }
}

// The script is meant to fail: once the object is gone its selector matches nothing, and that is a
// failed expect even though the script asked for false.
TEST_F(ScriptRunnerTest, ACallThatDestroysItsObjectFinishesBeforeTheObjectGoes) {
    // The static keeps its value between tests, so it starts at -1, which is neither of the flag's
    // outcomes. The 0 checked at the end can then only have been written during this run.
    Gadget::destroyedWhileVanishing = -1;
    ASSERT_EQ(Run("frames 1\ncall Gadget.Vanish\nexpect active \"Panel/Gadget A\" false"), roomy::kScriptExpectFailed);
    EXPECT_NE(output.find("matched nothing"), std::string::npos) << output;  // gone once the frame ended
    EXPECT_EQ(Gadget::destroyedWhileVanishing, 0);  // as from a button: the destroy waited for the frame's end
}

// The first scene opens only when a command needs it, so leading set commands can prepare what its
// Awake reads. An expect on a field is enough to open it, without running a frame. The second
// script has to wipe the prefs because the first Run saved startCoins 77 in the data directory,
// and the new scene would otherwise read 77 from there and pass.
TEST_F(ScriptRunnerTest, SetUpCommandsBeforeTheFirstFrameReachTheFirstScenesAwake) {
    EXPECT_EQ(Run("set prefs startCoins 77\nexpect field PrefReader.seen 77"), roomy::kScriptPassed) << output;
    // Once a frame ran, the scene is awake already: the pref comes too late for it.
    EXPECT_EQ(Run("wipe prefs\nframes 1\nset prefs startCoins 77\nexpect field PrefReader.seen 77"),
              roomy::kScriptExpectFailed);
    // PrefReader.seen is -1 when the key was absent at Awake, so this shows that the late set did
    // not reach it, rather than that some other error stopped the run.
    EXPECT_NE(output.find("found -1"), std::string::npos) << output;
}

// Three runs share one data directory. The first stores 5, the second proves that a new run reads
// it back, and the third wipes before the scene opens, so Awake finds no key and reports -1.
// Without the middle run, the last one could pass simply because nothing had ever been stored.
TEST_F(ScriptRunnerTest, WipePrefsBeforeTheFirstSceneClearsTheStoredFile) {
    ASSERT_EQ(Run("set prefs startCoins 5"), roomy::kScriptPassed) << output;
    ASSERT_EQ(Run("expect field PrefReader.seen 5"), roomy::kScriptPassed) << output;  // kept in the data dir
    EXPECT_EQ(Run("wipe prefs\nexpect field PrefReader.seen -1"), roomy::kScriptPassed) << output;
}

// Reads the services directly after the run, since the script language has no expect for them
// here. The frame at the end of the script makes sure the settings hold once the game is running,
// not just during set-up.
TEST_F(ScriptRunnerTest, NetAndAdsSetUpReachTheirServices) {
    ASSERT_EQ(Run("set net off\nset ads IronSource ready\nset ads Chartboost empty\nset ads AppLovin fail\nframes 1"),
              roomy::kScriptPassed)
        << output;
    EXPECT_EQ(engine::NetworkReachability::currentOverride(), std::optional<bool>(false));
    EXPECT_EQ(engine::NetworkReachability::Current(), engine::Reachability::NotReachable);
    EXPECT_EQ(engine::AdReadiness::Get("IronSource"), std::optional(engine::AdFill::Ready));
    EXPECT_EQ(engine::AdReadiness::Get("Chartboost"), std::optional(engine::AdFill::Empty));
    EXPECT_EQ(engine::AdReadiness::Get("AppLovin"), std::optional(engine::AdFill::Fail));
    // A name that no command set has no entry at all, which differs from an entry set to empty or
    // fail.
    EXPECT_EQ(engine::AdReadiness::Get("Fallback"), std::nullopt);
    // The override is checked in both directions: "on" must report a reachable network, not merely
    // lift the earlier "off".
    ASSERT_EQ(Run("set net on"), roomy::kScriptPassed) << output;
    EXPECT_EQ(engine::NetworkReachability::Current(), engine::Reachability::ReachableViaLocalAreaNetwork);
}

// Checks the C++ variables themselves. An expect global in the script would go through the same
// table as the set, so it could not show that the registered address was written. A boolean also
// accepts 1 for true.
TEST_F(ScriptRunnerTest, SetGlobalWritesTheGamesVariable) {
    ASSERT_EQ(Run("set global testCoins 40\nset global testFromMain 1"), roomy::kScriptPassed) << output;
    EXPECT_EQ(testCoins, 40);
    EXPECT_TRUE(testFromMain);
}

// One script whose last checked expect must fail. The line is counted from 1 within the script
// text, and the parts are fragments, so the wording between them is free to change.
struct Failing {
    const char* script;
    int line;
    std::vector<const char*> parts;  // each must be in the message
};

// A failed expect reports its position, what was wanted and what was there, and ends with status
// 1. A selector that matches nothing fails whichever state was asked for: "expect active #Nobody
// false" does not pass on the grounds that a missing object is inactive. The tolerance for numbers
// is narrow enough that 1.6 against 1.5 still fails.
TEST_F(ScriptRunnerTest, AFailedExpectStopsWithStatusOneAndSaysWhatItFound) {
    const Failing cases[] = {
        {"frames 1\nexpect scene \"Level\"", 2, {"expected scene \"Level\"", "found \"Menu\""}},
        {"expect active \"Panel/Gadget B\" true", 1, {"expected active \"Panel/Gadget B\" to be true", "found false"}},
        {"expect active-self \"Panel/Gadget B/Light\" false", 1, {"expected active-self", "found true"}},
        {"expect active \"Panel/Nope\" true", 1, {"expected active \"Panel/Nope\"", "matched nothing"}},
        {"expect active #Nobody false", 1, {"the selector #Nobody matched nothing"}},
        {"expect field Gadget.count 9", 1, {"expected Gadget.count = 9", "found 1 on \"Panel/Gadget A\""}},
        {"expect field Gadget.speed 1.6", 1, {"expected Gadget.speed = 1.6", "found 1.5"}},
        {"expect field Gadget.levels [1, 2]", 1, {"expected Gadget.levels = [1, 2]", "found [1, 2, 3]"}},
        {"expect field Gadget.label \"b\"", 1, {"expected Gadget.label = \"b\"", "found \"a\""}},
        {"expect field LevelMarker.finished 0", 1, {"found no active LevelMarker component"}},
        {"set prefs coins 3\nexpect prefs coins 4", 2, {"expected prefs coins = 4", "found 3"}},
        {"set prefs coins 3\nexpect prefs coins absent", 2, {"expected prefs coins absent", "found 3"}},
        {"expect prefs missing 1", 1, {"expected prefs missing = 1", "found absent"}},
        {"expect log \"never written\"", 1, {"expected log \"never written\"", "found no such line"}},
        {"call Gadget.Shout\nexpect no-log \"gadget a shouts\"", 2, {"expected no log \"gadget a shouts\"", "found"}},
        {"expect global testCoins 1", 1, {"expected global testCoins = 1", "found 0"}},
        {"set global testFromMain true\nexpect global testFromMain false", 2, {"= false", "found true"}},
    };
    for (const Failing& c : cases) {
        EXPECT_EQ(Run(c.script), roomy::kScriptExpectFailed) << c.script << "\n" << output;
        // The text after the line number tells the two kinds of stop apart: a failed expect goes
        // straight on to "expected", while a script error has "error: " there.
        const std::string where = "t.roomy:" + std::to_string(c.line) + ": expected";
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the output begins with the position and has nothing printed before it.
        EXPECT_EQ(output.rfind(where, 0), 0u) << c.script << "\n" << output;
        for (const char* part : c.parts) EXPECT_NE(output.find(part), std::string::npos) << c.script << "\n" << output;
        EXPECT_EQ(output.find("script passed"), std::string::npos) << c.script;
    }
}

// The only frame comes from "frames 1": set and expect cost none, and the call and the ten frames
// after the failed expect must not run. The frame count and the log are checked separately,
// because a call that ran would show in the log as well.
TEST_F(ScriptRunnerTest, NothingRunsAfterAFailedExpectButThePrefsAreSaved) {
    EXPECT_EQ(Run("frames 1\nset prefs coins 3\nexpect scene \"Level\"\ncall Gadget.Say \"after\"\nframes 10"),
              roomy::kScriptExpectFailed);
    EXPECT_EQ(host->framesRun(), 1);
    EXPECT_FALSE(engine::Log::Contains("gadget says after"));
    // No frame ended after the set: the file has it because the run shut the host down.
    const nlohmann::json saved = ReadJson(dataDir / "prefs.json");
    EXPECT_EQ(saved["values"]["coins"], 3) << saved.dump();
}

TEST_F(ScriptRunnerTest, APassingRunAlsoSavesThePrefs) {
    ASSERT_EQ(Run("set prefs coins 4"), roomy::kScriptPassed) << output;
    EXPECT_EQ(ReadJson(dataDir / "prefs.json")["values"]["coins"], 4);
}

// The log is shared by the whole process, so lines from earlier tests or runs are still in it.
// Each script looks only at what came after its own start, and the pair of runs checks this from
// both sides: log must fail and no-log must pass for the same old line.
TEST_F(ScriptRunnerTest, ExpectLogLooksOnlyAtLinesSinceTheScriptStarted) {
    engine::Log::Info("written before the script");
    EXPECT_EQ(Run("expect log \"written before the script\""), roomy::kScriptExpectFailed) << output;
    EXPECT_EQ(Run("expect no-log \"written before the script\""), roomy::kScriptPassed) << output;
}

// One script that must stop with status 2. The script is an owning string because some cases are
// concatenated at run time, and a plain pointer into such a temporary would dangle by the time the
// loop uses it.
struct Erroring {
    std::string script;
    int line;
    const char* part;
    bool beforeRunning;  // a parse error: nothing ran, not even the host's start
};

TEST_F(ScriptRunnerTest, ScriptErrorsStopWithStatusTwo) {
    // The number cases sit around separate limits. 1000000000 fits an int but exceeds the frame
    // limit, 99999999999 does not fit an int, and 4294967296 is 2^32, which would become 0 if cut
    // to 32 bits. Hex, inf and nan are forms the C library's strtod accepts, so the parser has to
    // turn them away itself. Byte positions count from 1: in "key \xff" the bad byte follows four
    // good ones and is byte 5. Names derived from the game's own files, such as "analytics.log.1",
    // are refused along with the files.
    const Erroring cases[] = {
        {"frames 1\njump 3", 2, "unknown command \"jump\"", true},
        {"frames 1\nexpect log \"abc", 2, "unterminated string", true},
        {"frames 1\nkey Banana", 2, "unknown key name \"Banana\"", true},
        {"frames 1\nexpect field Widget.count 1", 2, "unknown component type \"Widget\"", true},
        {"expect active Widget true", 1, "unknown component type \"Widget\"", true},
        {"expect active Gadget[label true", 1, "unterminated [", true},
        {"call Gadget.Fly", 1, "Gadget has no operation \"Fly\"", true},
        {"frames ten", 1, "expected an integer", true},
        {"frames 2\nscene \"Hidden\"", 2, "scene \"Hidden\" is not in the build list", false},
        {"scene \"Broken\"", 1, "could not be loaded: Scene \"Broken\" not loaded.", false},
        {"call LevelMarker.Finish", 1, "no active LevelMarker component", false},
        {"set global nothingHere 1", 1, "unknown global \"nothingHere\"", false},
        {"expect global nothingHere 1", 1, "unknown global \"nothingHere\"", false},
        {"set global testCoins lots", 1, "expected an integer", false},
        {"frames 1\nclick \"Panel\"", 2, "click \"Panel\": \"Panel\" has no collider", false},
        {"frames 1\nkey \xff", 2, "the line is not UTF-8 text (byte 5)", true},
        {"frames 1\nexpect log \"caf\xc3\"", 2, "not UTF-8 text (byte 16)", true},
        {"expect global testCoins " + std::string(50000, '[') + std::string(50000, ']'), 1,
         "nested deeper than 256 levels", true},
        {"frames 1000000000", 1, "1000000000 frames is too many (at most 1000000)", true},
        {"frames 99999999999", 1, "99999999999 does not fit an int", true},
        {"wait 1e308", 1, "1e308 is out of range (numbers go up to 1000000 in size)", true},
        {"wait 3601", 1, "3601 seconds is too long (at most 3600)", true},
        {"key Escape 1e300", 1, "1e300 is out of range", true},
        {"key Escape 7200", 1, "7200 seconds is too long", true},
        {"wait 0x10", 1, "expected a number, got 0x10", true},
        {"wait inf", 1, "expected a number, got inf", true},
        {"wait nan", 1, "expected a number, got nan", true},
        {"touchpad 1e308 0 1", 1, "touchpad: 1e308 is out of range", true},
        {"touchpad 0 0 4294967296", 1, "touchpad: 4294967296 does not fit an int", true},
        {"wait " + std::string(500, '9'), 1, "is out of range", true},
        {"dump \"../outside.json\"", 1, "climbs out with \"..\"", true},
        {"dump \"out/../../outside.json\"", 1, "climbs out with \"..\"", true},
        {"dump /tmp/state.json", 1, "\"/tmp/state.json\" is absolute", true},
        {"dump \"out/\"", 1, "names a folder, not a file", true},
        {"screenshot \"/dev/null\"", 1, "\"/dev/null\" is absolute", true},
        {"screenshot \"prefs.json\"", 1, "\"prefs.json\" is the game's own file prefs.json", true},
        {"dump \"prefs.json.tmp-1\"", 1, "is the game's own file prefs.json", true},
        {"dump \"device-id\"", 1, "is the game's own file device-id", true},
        {"screenshot \"player-settings.json\"", 1, "is the game's own file player-settings.json", true},
        {"dump \"analytics.log.1\"", 1, "is the game's own file analytics.log", true},
        {"dump \"analytics-queue.json\"", 1, "is the game's own file analytics-queue.json", true},
        {"monkey -1 10", 1, "the seed must not be negative", true},
        {"monkey 1 2000000", 1, "FRAMES must be 1 to 1000000, got 2000000", true},
    };
    for (const Erroring& c : cases) {
        EXPECT_EQ(Run(c.script), roomy::kScriptError) << c.script << "\n" << output;
        const std::string where = "t.roomy:" + std::to_string(c.line) + ": error: ";
        EXPECT_EQ(output.rfind(where, 0), 0u) << c.script << "\n" << output;
        EXPECT_NE(output.find(c.part), std::string::npos) << c.script << "\n" << output;
        // Matters for the cases with 100000 brackets or 500 nines, whose argument would otherwise
        // be repeated in full in the message.
        EXPECT_LT(output.size(), 300u) << "a long argument is cut in the message";
        // The flag is only checked one way. For errors found while running, nothing is asserted
        // about the frame count, since some of those scripts fail on their first line with no
        // frame run.
        if (c.beforeRunning) {
            EXPECT_EQ(host->framesRun(), 0) << c.script;
        }
    }
}

// A folder in the data directory that links elsewhere does not take script output with it.
TEST_F(ScriptRunnerTest, OutputNeverLeavesTheDataDirectoryThroughALinkedFolder) {
    // The target is a sibling of the data directory, outside it, so a file written through the
    // link would really have left. It carries the data directory's name plus a suffix to keep it
    // apart from other tests' folders.
    const std::filesystem::path elsewhere = dataDir.parent_path() / (dataDir.filename().string() + "-elsewhere");
    std::filesystem::create_directories(elsewhere);
    // The data directory has to exist before a link can be made inside it.
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_symlink(elsewhere, dataDir / "out");
    // The path is relative and has no "..", so a check on its text alone lets it through; only
    // following the folders on disk reveals where "out" leads.
    EXPECT_EQ(Run("frames 1\ndump \"out/state.json\""), roomy::kScriptError) << output;
    EXPECT_NE(output.find("\"out/state.json\" leads out of the data directory through a link"), std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "state.json"));
    EXPECT_EQ(Run("frames 1\ndump \"shots/state.json\""), 0) << output;  // a real folder of its own is fine
    // This folder lies outside the data directory, so the test removes it itself.
    std::filesystem::remove_all(elsewhere);
}

// Registers a command that asks the context for more than a script could write. It returns Ok
// whatever happens, yet both runs must end with status 2, so the limit holds without the command's
// help. The message still carries the script line and the command's full two-word name.
TEST_F(ScriptRunnerTest, ACommandOfAnotherLayerCannotRunPastTheBounds) {
    // The parser bounds the arguments; the runner bounds what any command asks of it.
    const ScopedCommand spin({"test spin",
                              {roomy::ArgShape::Word},
                              0,
                              false,
                              {},
                              [](roomy::ScriptContext& ctx, const roomy::ScriptCommand& c) {
                                  // One frame over the limit, the smallest request that must be
                                  // refused: 1000000 + 1 gives the 1000001 in the message.
                                  if (c.args[0].text == "frames") ctx.RunFrames(roomy::kMaxScriptFrames + 1);
                                  if (c.args[0].text == "seconds") ctx.RunUnscaledSeconds(1e300);
                                  return roomy::CommandOutcome::Ok();
                              }});
    EXPECT_EQ(Run("frames 1\ntest spin frames"), roomy::kScriptError);
    EXPECT_EQ(output, "t.roomy:2: error: test spin: 1000001 frames is too many (at most 1000000)\n");
    EXPECT_EQ(Run("test spin seconds"), roomy::kScriptError);
    EXPECT_EQ(output, "t.roomy:1: error: test spin: 1e+300 seconds is too long (at most 3600)\n");
}

// Runs the same seed twice and compares the full output and the frame count, so a difference in
// either the errors met or the moment the run stopped would show. Anything random that does not
// come from the seed would break this test.
TEST_F(ScriptRunnerTest, TheMonkeyFailsOnAnErrorLineAndReplaysFromItsSeed) {
    // Among the fixture's scenes is one that cannot load: a monkey that changes scenes meets it.
    EXPECT_EQ(Run("monkey 5 3000"), roomy::kScriptExpectFailed) << output;
    EXPECT_EQ(output.rfind("t.roomy:1: expected no error lines but the expected ones, found ", 0), 0u) << output;
    // The error lines are listed below the message, each on a line of its own with an indent of
    // two spaces.
    EXPECT_NE(output.find("\n  Scene \"Broken\" not loaded. "), std::string::npos) << output;
    const std::string first = output;
    const std::int64_t frames = host->framesRun();
    EXPECT_EQ(Run("monkey 5 3000"), roomy::kScriptExpectFailed);
    EXPECT_EQ(output, first) << "the same seed plays the same game";
    EXPECT_EQ(host->framesRun(), frames);
}

// The monkey must notice errors as they are logged, since searching the log at the end would miss
// one that has already been pushed out.
TEST_F(ScriptRunnerTest, TheMonkeyCountsAnErrorLineTheLogHasSinceLetGo) {
    // An error line, then more lines than the log keeps, over two frames of the monkey's run.
    const ScopedCommand chatter(
        {"test chatter", {}, 0, false, {}, [](roomy::ScriptContext& ctx, const roomy::ScriptCommand&) {
             // The hook outlives this call and runs at the end of later frames, so the counter is
             // shared and captured by value instead of being a local captured by reference.
             auto calls = std::make_shared<int>(0);
             ctx.host().world().AddEndOfFrameHook([calls] {
                 // The hook stays registered for the rest of the run, so from the third frame on
                 // it does nothing and the 50 frames do not flood the log.
                 if (++*calls > 2) return;
                 if (*calls == 1) engine::Log::Error("early error");
                 // Two thirds of the capacity per frame makes four thirds over two frames, enough
                 // to push out the early error. A single frame's lines still fit, so the error is
                 // in the log when its own frame ends.
                 for (std::size_t i = 0; i < engine::Log::kCapacity * 2 / 3; ++i) {
                     engine::Log::Info("chatter");
                 }
             });
             return roomy::CommandOutcome::Ok();
         }});
    // The failure text is cut to 300 characters to keep the test report readable when the output
    // is long.
    EXPECT_EQ(Run("test chatter\nmonkey 3 50"), roomy::kScriptExpectFailed) << output.substr(0, 300);
    EXPECT_NE(output.find("\n  early error"), std::string::npos) << output.substr(0, 300);
}

// Builds the host by hand because each half needs options that Run does not take. With no script
// line to blame, the first message goes from the script's name straight to "error".
TEST_F(ScriptRunnerTest, AGameThatCannotStartIsAScriptError) {
    roomy::HostOptions options = Options();
    options.contentDir = dataDir / "no-content";
    // The folder exists but is empty, so the start fails on the missing build.json and not on a
    // missing directory.
    std::filesystem::create_directories(options.contentDir);
    host = std::make_unique<roomy::Host>(options);
    std::ostringstream out;
    EXPECT_EQ(roomy::RunScriptText(*host, "frames 1", "t.roomy", out), roomy::kScriptError);
    EXPECT_NE(out.str().find("t.roomy: error: the game could not start: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("build.json"), std::string::npos) << out.str();

    options = Options();
    // Here the content is fine and the starting scene is the problem. The script begins with a
    // set-up command, so the run has to report the error even though its first line does not need
    // the scene.
    options.scene = "Hidden";
    host = std::make_unique<roomy::Host>(options);
    // Empties the text of the first run, so the next search cannot match a message left over from
    // it.
    out.str("");
    EXPECT_EQ(roomy::RunScriptText(*host, "set prefs coins 1\nframes 1", "t.roomy", out), roomy::kScriptError);
    EXPECT_NE(out.str().find("Scene \"Hidden\" is not in the build list"), std::string::npos) << out.str();
}

// Goes through RunScriptFile, which reads the file itself. A script that cannot be read gives the
// same status 2 as one that cannot be parsed.
TEST_F(ScriptRunnerTest, AnUnreadableFileIsAScriptError) {
    host = std::make_unique<roomy::Host>(Options());
    std::ostringstream out;
    EXPECT_EQ(roomy::RunScriptFile(*host, dataDir / "missing.roomy", out), roomy::kScriptError);
    EXPECT_NE(out.str().find("cannot read the script"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AFailedExpectInAPartNamesTheIncludeLineAndThePartsLine) {
    std::filesystem::create_directories(dataDir / "scripts");
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before the script is read.
        std::ofstream(dataDir / "scripts/check.part") << "frames 1\nexpect field Gadget.count {count}\n";
        std::ofstream(dataDir / "scripts/t.roomy") << "frames 1\ninclude \"check.part\" count=1\n"
                                                      "include \"check.part\" count=7\nframes 1\n";
    }
    host = std::make_unique<roomy::Host>(Options());
    std::ostringstream out;
    EXPECT_EQ(roomy::RunScriptFile(*host, dataDir / "scripts/t.roomy", out), roomy::kScriptExpectFailed) << out.str();
    const std::string where = (dataDir / "scripts/t.roomy").string() + ":3: check.part:2: expected Gadget.count = 7";
    EXPECT_EQ(out.str().rfind(where, 0), 0u) << out.str();
}

// Sets up one known state, dumps it and checks the file. The output path is taken relative to the
// data directory, and the dump creates the "out" folder itself.
TEST_F(ScriptRunnerTest, DumpWritesScenesObjectsGlobalsAndPrefs) {
    ASSERT_EQ(Run("set prefs coins 7\nset global testCoins 12\nframes 2\ncall Gadget.Add 4\ndump \"out/state.json\"\n"
                  "expect log \"State dump written to out/state.json\""),
              roomy::kScriptPassed)
        << output;
    const nlohmann::json dump = ReadJson(dataDir / "out" / "state.json");
    // The dump is const, and indexing a const JSON value with a missing key does not insert an
    // empty one but is undefined. Hence the asserts on validity, array sizes and the panel's name,
    // which stop the test before the deeper lookups.
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["activeScene"], "Menu");
    ASSERT_EQ(dump["scenes"].size(), 1u);
    EXPECT_EQ(dump["scenes"][0]["name"], "Menu");
    EXPECT_EQ(dump["scenes"][0]["buildIndex"], 0);
    EXPECT_EQ(dump["globals"]["testCoins"], 12);
    EXPECT_EQ(dump["globals"]["testFromMain"], false);
    EXPECT_EQ(dump["globals"]["testRoomName"], "");
    // The braces around a string and a value make an object with one key. Comparing the whole
    // object also proves that no other pref is in the dump.
    EXPECT_EQ(dump["prefs"], nlohmann::json({{"coins", 7}}));

    const nlohmann::json& roots = dump["scenes"][0]["objects"];
    ASSERT_EQ(roots.size(), 7u);
    EXPECT_EQ(roots[0]["name"], "Main Camera");
    EXPECT_EQ(roots[0]["tag"], "MainCamera");
    const nlohmann::json& panel = roots[2];
    ASSERT_EQ(panel["name"], "Panel");
    // Children appear in hierarchy order, with inactive ones included. Light shows the difference
    // between the two flags: it is active itself but not in the hierarchy, because its parent
    // Gadget B is off.
    const nlohmann::json& b = panel["children"][0];
    EXPECT_EQ(b["name"], "Gadget B");
    EXPECT_EQ(b["activeSelf"], false);
    EXPECT_EQ(b["children"][0]["name"], "Light");
    EXPECT_EQ(b["children"][0]["activeSelf"], true);
    EXPECT_EQ(b["children"][0]["activeInHierarchy"], false);

    const nlohmann::json& a = panel["children"][1];
    EXPECT_EQ(a["name"], "Gadget A");
    EXPECT_EQ(a["layer"], 5);
    EXPECT_EQ(a["activeInHierarchy"], true);
    // Transform values are floats, so they are compared with the same tolerant match as expect
    // field instead of exact equality.
    EXPECT_TRUE(roomy::ValuesMatch(nlohmann::json::array({1, 2, 3}), a["position"])) << a["position"];
    EXPECT_TRUE(roomy::ValuesMatch(nlohmann::json::array({0, 0, 0}), a["rotation"])) << a["rotation"];
    EXPECT_TRUE(roomy::ValuesMatch(nlohmann::json::array({2, 2, 2}), a["scale"])) << a["scale"];
    ASSERT_EQ(a["components"].size(), 1u);  // the Transform is the position, rotation and scale
    const nlohmann::json& gadget = a["components"][0];
    EXPECT_EQ(gadget["type"], "Gadget");
    EXPECT_EQ(gadget["enabled"], true);
    const nlohmann::json& fields = gadget["fields"];
    // Starts at 1 and gains 4 from the call, so the dump shows the state after the earlier
    // commands, not the content's initial value.
    EXPECT_EQ(fields["count"], 5);
    EXPECT_EQ(fields["label"], "a");
    // A reference to another object is written as its path in the hierarchy, in the form the
    // script selectors use.
    EXPECT_EQ(fields["buddy"], "Panel/Gadget B");
    EXPECT_EQ(fields["levels"], nlohmann::json::array({1, 2, 3}));
    // Two frames from "frames 2" plus the one frame of the call make 3; the dump adds none before
    // it writes.
    EXPECT_EQ(fields["updates"], 3);  // read-only state is dumped too; the call ran in a frame of its own
    EXPECT_EQ(fields["started"], true);
}

// Covers the three ways another layer can extend the table: a set-up command, a command that runs
// frames and judges the result, and a replacement for an existing one. Each registration is held
// by a scoped object, so the table is restored when the test ends.
TEST_F(ScriptRunnerTest, OtherLayersAddAndReplaceCommands) {
    // A set-up command of another layer, before the first scene like the built-in ones.
    const ScopedCommand seed({"test seed",
                              {roomy::ArgShape::Integer},
                              0,
                              true,
                              {},
                              [](roomy::ScriptContext&, const roomy::ScriptCommand& c) {
                                  engine::PlayerPrefs::SetInt("startCoins", std::stoi(c.args[0].text));
                                  return roomy::CommandOutcome::Ok();
                              }});
    EXPECT_EQ(Run("test seed 9\nexpect field PrefReader.seen 9"), roomy::kScriptPassed) << output;

    // A command that drives frames through the context and can fail an expect.
    const ScopedCommand expectFrames({"test expect frames",
                                      {roomy::ArgShape::Integer},
                                      0,
                                      false,
                                      {},
                                      [](roomy::ScriptContext& ctx, const roomy::ScriptCommand& c) {
                                          // The two frames add to those the script has already
                                          // run: 1 + 2 = 3 passes in the first script, and 0 + 2 =
                                          // 2 fails against 5 in the second.
                                          ctx.RunFrames(2);
                                          const std::int64_t frames = ctx.host().framesRun();
                                          if (frames == std::stoll(c.args[0].text)) return roomy::CommandOutcome::Ok();
                                          // The command supplies only the text after the position.
                                          // The runner adds the script name and line in front, and
                                          // the Failed outcome becomes status 1, as for a built-in
                                          // expect.
                                          return roomy::CommandOutcome::Failed("expected " + c.args[0].text +
                                                                               " frames, found " +
                                                                               std::to_string(frames));
                                      }});
    EXPECT_EQ(Run("frames 1\ntest expect frames 3"), roomy::kScriptPassed) << output;
    EXPECT_EQ(Run("test expect frames 5"), roomy::kScriptExpectFailed);
    EXPECT_EQ(output, "t.roomy:1: expected 5 frames, found 2\n");

    // The renderer replacing the stand-in for screenshots (which is back when the test ends).
    std::filesystem::path written;
    // Copies the built-in entry and swaps only its run function, so the replacement keeps the same
    // name, argument shapes and parse-time checks on the path.
    roomy::CommandSpec real = *roomy::CommandRegistry::Instance().Find("screenshot");
    real.run = [&written](roomy::ScriptContext& ctx, const roomy::ScriptCommand& c) {
        // The replacement gets its path from the context, which resolves it inside the data
        // directory. The path is captured by reference, and since it is declared before the scoped
        // command it outlives the registration that uses it.
        written = ctx.OutputPath(c.args[0].text);
        return roomy::CommandOutcome::Ok();
    };
    const ScopedCommand renderer(std::move(real));
    EXPECT_EQ(Run("screenshot \"shots/a.png\""), roomy::kScriptPassed) << output;
    EXPECT_EQ(written, dataDir / "shots" / "a.png");
}

}  // namespace
}  // namespace roomy_test
