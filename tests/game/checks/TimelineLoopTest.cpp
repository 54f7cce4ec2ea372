// A director that plays itself again when it stops must end each transform track
// where it began: otherwise the bound object jumps back at every round.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/detail/SceneFile.h"
#include "engine/core/World.h"
#include "game/checks/ContentChecks.h"
#include "tests/game/checks/ContentProblems.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Builds a three-key transform track in a scratch content folder, binds it to a camera in a
// two-object scene and runs the content checks on the result. Each row supplies the last key and
// says whether the director restarts itself. Check turns the row into a timeline file and a scene,
// and the test compares the reported problems with the row's text.
struct LoopCase {
    const char* name;
    json lastKey;         // the track's last key; its first is at the origin, unturned
    bool playsAgain;      // the director's `stopped` plays it again
    const char* problem;  // a piece of what is reported; empty: nothing
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class TimelineLoopTest : public ::testing::TestWithParam<LoopCase> {
protected:
    void SetUp() override {
        content = ScratchDirFor("roomy-timeline-loop-");
        fs::create_directories(content / "timelines");
    }
    void TearDown() override { fs::remove_all(content); }

    std::vector<game::ContentProblem> Check(const LoopCase& c) {
        json keys = json::array({{{"time", 0}, {"position", {0, 0, 0}}, {"rotation", {0, 0, 0}}},
                                 {{"time", 1}, {"position", {2, 0, 0}}, {"rotation", {0, 40, 0}}},
                                 c.lastKey});
        // Rows give no time for their key; it is set here to the timeline's duration, after the
        // keys at 0 and 1.
        keys[2]["time"] = 2;
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before the scene that names it is read.
        std::ofstream(content / "timelines" / "Glide.json")
            << json{{"duration", 2}, {"tracks", {{{"kind", "transform"}, {"target", "Cam"}, {"keys", keys}}}}}.dump();
        // The binding's name matches the track's target, "Cam", and its own target is the id of
        // the Camera object.
        json director = {{"type", "PlayableDirector"},
                         {"playableAsset", "timelines/Glide.json"},
                         {"bindings", {{{"name", "Cam"}, {"target", "cam"}}}}};
        if (c.playsAgain)
            director["stopped"] = {{{"target", "glide"}, {"component", "PlayableDirector"}, {"method", "Play"}}};
        const json scene = {
            {"objects",
             {{{"id", "cam"}, {"name", "Camera"}}, {{"id", "glide"}, {"name", "Glide"}, {"components", {director}}}}}};
        // ProblemsOf works over the shipped content folder, so this needs its own world, pointed
        // at the scratch folder before the scene is read.
        engine::World world;
        world.SetContentDir(content);
        return game::RunContentChecks(*engine::ReadSceneJson(scene, "fixture.json", "Fixture", 0, "prefabs"));
    }

    fs::path content;
};

TEST_P(TimelineLoopTest, ARoundThatDoesNotCloseIsReportedOnTheDirector) {
    const LoopCase& c = GetParam();
    const auto problems = Check(c);
    if (std::string(c.problem).empty()) {
        EXPECT_TRUE(problems.empty()) << Listed(problems);
        return;
    }
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].objectPath, "Glide");
    EXPECT_EQ(problems[0].field, "PlayableDirector.stopped");
    EXPECT_NE(problems[0].message.find(c.problem), std::string::npos) << problems[0].message;
}

// The middle key strays 2 units and turns 40 in each row, the closed ones included, so only the
// ends of the track decide. The point (3, 0, 4) is sqrt(9 + 16) = 5 units from the origin, while
// 0.0004 falls within the tolerance.
INSTANTIATE_TEST_SUITE_P(
    Rounds, TimelineLoopTest,
    ::testing::Values(
        LoopCase{"ClosedRound", {{"position", {0, 0, 0}}, {"rotation", {0, 0, 0}}}, true, ""},
        LoopCase{"ClosedWithinAHair", {{"position", {0.0004, 0, 0}}, {"rotation", {0, 0, 0}}}, true, ""},
        LoopCase{"EndsElsewhere", {{"position", {3, 0, 4}}, {"rotation", {0, 0, 0}}}, true, "ends 5 units"},
        LoopCase{"EndsTurned", {{"position", {0, 0, 0}}, {"rotation", {0, 30, 0}}}, true, "ends turned 30"},
        LoopCase{"PlayedOnceItMayEndAnywhere", {{"position", {3, 0, 4}}, {"rotation", {0, 30, 0}}}, false, ""}));

}  // namespace
}  // namespace roomy_test
