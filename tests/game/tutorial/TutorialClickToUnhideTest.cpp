// The tutorial marker: a tap confirmed by a physics step of its release frame
// raises the marker's event, the first time only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TutorialWorld.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace roomy_test {
namespace {

// Stay queues no pointer movement, so the pointer remains where an earlier frame left it. None
// likewise queues no button change, so a held button stays held.
enum class Aim { Stay, Marker, Sky };
enum class Press { None, Down, Up };

struct FrameStep {
    Aim aim;
    Press press;
    bool physicsStep;
};

// The two counts are kept apart because one press can log "Clicked" several times while the event
// is raised once at most.
struct TapCase {
    const char* name;
    std::vector<FrameStep> frames;
    std::size_t raised;
    std::size_t clickedLines;
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

const std::string kMarkerScene = std::string(R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, 10], "components": [{"type": "Camera"}]},
  {"name": "Marker", "components": [{"type": "BoxCollider"},
    {"type": "TutorialClickToUnhide", "index": 4, "OnUIClick": )") +
                                 ProbeCall("tap") + R"(}]},
  {"id": "probe", "name": "Probe", "components": [{"type": "DecorEventProbe"}]}
]})";

class TutorialClickToUnhideTest : public TutorialWorld, public ::testing::WithParamInterface<TapCase> {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        // Must be set before the scene opens, because the set-up frame already fills the
        // accumulator. Its 1/60 s (about 0.0167) stays below 0.02, so no step runs. A later frame
        // of 0.02 brings the sum to about 0.0367, which runs one step and leaves 0.0167 again.
        engine::Time::fixedDeltaTime = 0.02f;
        Open(kMarkerScene);
    }
    // A frame with exactly one physics step, or none: the accumulator keeps the
    // remainder of the set-up frame (1/60 s), below one step.
    void Run(const FrameStep& f) {
        if (f.aim == Aim::Marker) {
            const engine::Camera* camera = Obj("Main Camera").GetComponent<engine::Camera>();
            // The marker's pixel is computed through the camera, so the aim follows if either
            // object is moved in the scene text.
            pointer.QueueMove(glm::vec2(camera->WorldToScreenPoint(Obj("Marker").transform().position())));
        }
        if (f.aim == Aim::Sky) pointer.QueueMove({20.0f, 700.0f});
        if (f.press != Press::None) pointer.QueueButton(f.press == Press::Down);
        // The pointer changes are queued first so that this frame handles them. A frame of zero
        // length still updates the components but adds nothing to the accumulator.
        world->RunFrame(f.physicsStep ? engine::Time::fixedDeltaTime : 0.0f);
    }
    std::size_t LogLines(const std::string& text) const {
        std::size_t n = 0;
        // Lines logged before this test began are skipped by their sequence number. The whole text
        // has to match, and each match adds 1.
        for (const engine::LogLine& line : engine::Log::Lines()) n += line.sequence >= logStart && line.text == text;
        return n;
    }
};

// "Once only" has to appear exactly as often as the event is raised, so a repeated tap that only
// logs it would fail too.
TEST_P(TutorialClickToUnhideTest, OnlyTheFirstConfirmedReleaseRaisesTheEvent) {
    for (const FrameStep& f : GetParam().frames) Run(f);
    EXPECT_EQ(DecorEventProbe::Hits().size(), GetParam().raised);
    EXPECT_EQ(LogLines("Once only"), GetParam().raised);
    EXPECT_EQ(LogLines("Clicked"), GetParam().clickedLines);
    EXPECT_EQ(Errors(), 0u);
}

// The press frame has no physics step, so a tap is not confirmed before the next frame that has
// one.
const FrameStep kDown{Aim::Marker, Press::Down, false};
const FrameStep kUpWithStep{Aim::Stay, Press::Up, true};

// "Clicked" follows the physics steps taken while the marker is pressed, the step of the release
// frame included. HeldOverStepsThenReleased has two such steps and so two lines, yet one event.
// Three complete taps log three lines and still raise a single event.
INSTANTIATE_TEST_SUITE_P(
    Frames, TutorialClickToUnhideTest,
    ::testing::Values(
        TapCase{"ReleasedInAFrameWithAStep", {kDown, kUpWithStep}, 1, 1},
        TapCase{"HeldOverStepsThenReleased", {kDown, {Aim::Stay, Press::None, true}, kUpWithStep}, 1, 2},
        // The step of the frame before confirmed it, but that frame's Update cleared it again.
        TapCase{"ReleasedInAFrameWithoutAStep",
                {kDown, {Aim::Stay, Press::None, true}, {Aim::Stay, Press::Up, false}},
                0,
                1},
        TapCase{"SecondConfirmedTapRaisesNothing", {kDown, kUpWithStep, kDown, kUpWithStep, kDown, kUpWithStep}, 1, 3},
        TapCase{"ThePointerSlidOffEveryCollider", {kDown, {Aim::Sky, Press::Up, true}}, 0, 0},
        TapCase{"HeldWithoutRelease", {kDown, {Aim::Stay, Press::None, true}, {Aim::Stay, Press::None, true}}, 0, 2}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
