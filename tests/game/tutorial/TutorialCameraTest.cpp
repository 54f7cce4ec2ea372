// Looking around on the touchpad and the tutorial's four viewpoints.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "TutorialWorld.h"
#include "engine/core/Reflection.h"
#include "game/tutorial/TutorialCameraRotate.h"
#include "game/tutorial/TutorialSwitchCam.h"

namespace roomy_test {
namespace {

using engine::Transform;

// A quaternion and its negation are the same rotation, so the sign of the dot product is dropped.
// For unit quaternions the dot product is the cosine of half the angle between them, so the margin
// of 1e-5 lets through a difference of about half a degree. Inputs that are not normalised would
// make the threshold meaningless.
bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }
bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; }

// Looks a field up by its reflected name, so a test can read component state without an accessor.
// An unknown name records a test failure and returns a null value. A caller that then converts it
// with get<float>() gets an exception rather than a made-up number.
nlohmann::json StateOf(const engine::Component& c, const char* field) {
    const engine::FieldInfo* info = c.type().FindField(field);
    EXPECT_NE(info, nullptr) << field;
    return info ? info->write(static_cast<const void*>(&c)) : nlohmann::json();
}

// --- looking around -----------------------------------------------------------

// The camera hangs below the turning rig, yawed 30 degrees on its own; the rig
// comes first, so it wakes before the camera is live.
const char* kRigScene = R"({"objects": [
  {"name": "Rig", "position": [1, 0, -2], "components": [{"type": "TutorialCameraRotate", "OnCameraDrag":
    [{"target": "probe", "component": "DecorEventProbe", "method": "Hit", "arg": "drag"}]}],
   "children": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, 3], "rotation": [0, 30, 0],
                 "components": [{"type": "Camera"}]}]},
  {"id": "probe", "name": "Probe", "components": [{"type": "DecorEventProbe"}]}
]})";

class TutorialCameraRotateTest : public TutorialWorld {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        Open(kRigScene);
    }
    // One frame in which the touchpad reports (h, v).
    void Pad(float h, float v) {
        // The value has to be in place before the frame runs, because that frame's updates are
        // what read it.
        touch.Hold(engine::TouchControls::kTouchpad, {h, v}, 1);
        Frames(1);
    }
    // The accumulated angle kept by the component on the rig, in degrees. It is not read back from
    // the camera's transform, so the tests can check the two against each other.
    float Tilt() { return StateOf(Component<game::TutorialCameraRotate>("Rig"), "rotation").get<float>(); }
    Transform& Rig() { return Obj("Rig").transform(); }
    Transform& Camera() { return Obj("Rig/Main Camera").transform(); }
};

// The two lists run in parallel and need the same length: the test indexes tilts with the
// positions of verticals.
struct TiltCase {
    const char* name;
    std::vector<float> verticals;  // one frame each
    std::vector<float> tilts;      // the accumulated tilt after each
    friend void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialTiltTest : public TutorialCameraRotateTest, public ::testing::WithParamInterface<TiltCase> {};

// Each frame adds 12 degrees per unit of vertical value, and the sum itself is held within -60 and
// 60. A positive tilt appears as a negative x angle on the camera, hence the minus sign in the
// expected rotation. The checks run after every frame, so an overshoot that is corrected later
// would still fail.
TEST_P(TutorialTiltTest, TheTiltStopsAtTheLimitWithoutBuildingUpExcess) {
    for (std::size_t i = 0; i < GetParam().verticals.size(); ++i) {
        Pad(0.0f, GetParam().verticals[i]);
        const float tilt = GetParam().tilts[i];
        EXPECT_NEAR(Tilt(), tilt, 1e-4f) << "frame " << i;
        // The camera tilts about its local horizontal axis and keeps its own yaw.
        EXPECT_TRUE(SameRotation(Camera().localRotation(), Transform::EulerToQuat({-tilt, 30.0f, 0.0f})))
            << "frame " << i;
    }
    EXPECT_TRUE(SameRotation(Rig().rotation(), glm::quat(1, 0, 0, 0)));  // no horizontal value: no turn
    EXPECT_EQ(Errors(), 0u);
}

// In UpTo60 seven frames of 1 would add up to 84, but the sum stops at 60, so the following -1
// gives 48 at once. Had the excess been kept, 84 - 12 = 72 would still show as 60. OneLargeValue
// does it in one step: 10 * 12 = 120 is cut to 60, then -0.5 takes off 6 and leaves 54. The final
// 0 of BackAndForth must leave the tilt at -12.
INSTANTIATE_TEST_SUITE_P(
    Tilt, TutorialTiltTest,
    ::testing::Values(TiltCase{"UpTo60", {1, 1, 1, 1, 1, 1, 1, -1}, {12, 24, 36, 48, 60, 60, 60, 48}},
                      TiltCase{"DownToMinus60", {-2.5f, -2.5f, -2.5f, 1}, {-30, -60, -60, -48}},
                      TiltCase{"OneLargeValue", {10, -0.5f}, {60, 54}},
                      TiltCase{"BackAndForth", {2, -3, 0}, {24, -12, -12}}),
    [](const ::testing::TestParamInfo<TiltCase>& info) { return std::string(info.param.name); });

// The turn adds up over the frames: 12, then 12 + 6 = 18, then 18 - 24 = -6 degrees. The camera's
// world yaw is the rig's turn plus its own 30, so it ends at 24. The vertical value stays 0
// throughout, so the tilt must not move.
TEST_F(TutorialCameraRotateTest, AHorizontalValueOf1TurnsTheRig12DegreesAFrame) {
    Pad(1.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Rig().rotation(), Transform::EulerToQuat({0, 12, 0})));
    Pad(0.5f, 0.0f);
    EXPECT_TRUE(SameRotation(Rig().rotation(), Transform::EulerToQuat({0, 18, 0})));
    Pad(-2.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Rig().rotation(), Transform::EulerToQuat({0, -6, 0})));
    // The camera below goes round with the rig, level and at its own yaw.
    EXPECT_TRUE(SameRotation(Camera().rotation(), Transform::EulerToQuat({0, 24, 0})));
    EXPECT_NEAR(Tilt(), 0.0f, 1e-6f);
}

struct DragCase {
    const char* name;
    std::vector<glm::vec2> frames;
    // Counted from 0, as an index into frames.
    int raisedInFrame;  // -1: never
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialDragEventTest : public TutorialCameraRotateTest, public ::testing::WithParamInterface<DragCase> {};

// The probe's hits pile up over the whole test. The loop notes the first frame after which there
// is one, and the final count shows that no later frame added another.
TEST_P(TutorialDragEventTest, TheFirstPositiveValueRaisesTheDragEventOnce) {
    int raisedIn = -1;
    for (std::size_t i = 0; i < GetParam().frames.size(); ++i) {
        Pad(GetParam().frames[i].x, GetParam().frames[i].y);
        // Once a frame is noted it must not be overwritten, since the hit stays in the list for
        // the remaining frames.
        if (raisedIn < 0 && !DecorEventProbe::Hits().empty()) raisedIn = static_cast<int>(i);
    }
    EXPECT_EQ(raisedIn, GetParam().raisedInFrame);
    EXPECT_EQ(DecorEventProbe::Hits().size(), GetParam().raisedInFrame < 0 ? 0u : 1u);
}

// One positive component is enough: in PositiveHorizontal frame 2 reports (0.1, -1) and raises the
// event although the vertical value is negative. Frame 3 is positive too and must stay silent.
INSTANTIATE_TEST_SUITE_P(Drag, TutorialDragEventTest,
                         ::testing::Values(DragCase{"ZeroAndNegativeValues", {{0, 0}, {-1, 0}, {0, -1}, {-2, -3}}, -1},
                                           DragCase{"PositiveHorizontal", {{0, 0}, {-1, -1}, {0.1f, -1}, {1, 0}}, 2},
                                           DragCase{"PositiveVertical", {{-1, 0.2f}, {0, 1}}, 0},
                                           DragCase{"ManyPositiveFrames", {{1, 1}, {1, 0}, {0, 1}, {3, 3}}, 0}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// The rig scene holds no UI, so the press lands on nothing that could take it and the movement
// reaches the touchpad.
TEST_F(TutorialCameraRotateTest, AMouseDragOffTheUiFeedsTheTouchpad) {
    pointer.QueueMove({600, 300});
    pointer.QueueButton(true);
    Frames(1);  // the press itself moves nothing
    pointer.QueueMove({610, 300});
    Frames(1);
    EXPECT_EQ(DecorEventProbe::Hits().size(), 1u);
    // The 10 pixels moved to the right become an axis value through kPixelsToAxis, and that value
    // turns the rig by 12 degrees per unit, just as a held touchpad value does.
    const float degrees = 10 * engine::TouchControls::kPixelsToAxis * 12;
    EXPECT_TRUE(SameRotation(Rig().rotation(), Transform::EulerToQuat({0, degrees, 0})));
}

// --- viewpoints ---------------------------------------------------------------

// The camera hangs below a turned rig and viewpoint 1 below a turned stand, so
// only world placements match.
std::string ViewpointScene(int viewpoints) {
    // The list names the ids in cycle order, and views collects the root objects for them. With
    // three viewpoints the list reads "v0", "v1", "v2".
    std::string list, views;
    for (int i = 0; i < viewpoints; ++i) {
        list += std::string(i ? ", " : "") + "\"v" + std::to_string(i) + "\"";
        // Viewpoint 1 is listed like the others, but its object is written below the stand further
        // down. Adding it here as well would give two objects the id v1.
        if (i == 1) continue;
        views += R"(, {"id": "v)" + std::to_string(i) + R"(", "name": "View )" + std::to_string(i) +
                 R"(", "position": [)" + std::to_string(i) + R"(, 1.5, 3], "rotation": [-10, )" +
                 std::to_string(20 * i) + ", 0]}";
    }
    // The single stored camera position (1, 2, 3) matches none of the viewpoints, so a camera
    // placed from it instead of from the listed objects fails the checks.
    return R"({"objects": [
      {"name": "Rig", "position": [2, 0, 0], "rotation": [0, 40, 0], "children": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]},
      {"name": "Stand", "position": [-3, 0, 1], "rotation": [0, 90, 0], "children": [
        {"id": "v1", "name": "View 1", "position": [0, 2, 1], "rotation": [-20, 15, 0]}]})" +
           views + R"(,
      {"name": "Switch", "components": [{"type": "TutorialSwitchCam", "transforms": {"transformsGO": [)" +
           list +
           R"(]}, "camTransforms": {"cameraPositions": [[1, 2, 3]], "cameraRotations": [[0, 0, 0]]}}]}
    ]})";
}

struct CycleCase {
    const char* name;
    int viewpoints;
    std::vector<int> afterEachPress;  // where the camera is
    // Counts the errors logged over the whole test, start included.
    std::size_t errors;
    friend void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialViewpointTest : public TutorialWorld, public ::testing::WithParamInterface<CycleCase> {
protected:
    // Viewpoint 1 has its own path because it is a child of the stand.
    Transform& View(int i) { return Obj(i == 1 ? "Stand/View 1" : "View " + std::to_string(i)).transform(); }
    void ExpectCameraAt(int i) {
        // Compares world position and rotation. The local values differ even when the camera is
        // placed correctly, because the parents are turned.
        const Transform& camera = Obj("Rig/Main Camera").transform();
        EXPECT_TRUE(Near(camera.position(), View(i).position())) << "viewpoint " << i;
        EXPECT_TRUE(SameRotation(camera.rotation(), View(i).rotation())) << "viewpoint " << i;
    }
};

// After the first frame the camera is at viewpoint 0 while the index already holds 2, so the first
// press goes to 3 and the cycle runs 3, 0, 1, 2. The camera count is 4 in every case, whatever the
// length of the list, which is why a fifth entry is never reached and a missing fourth one is
// still tried.
TEST_P(TutorialViewpointTest, StartsAtViewpoint0ThenShows3012) {
    Open(ViewpointScene(GetParam().viewpoints));
    auto& switcher = Component<game::TutorialSwitchCam>("Switch");
    ExpectCameraAt(0);
    EXPECT_EQ(StateOf(switcher, "index"), 2);
    EXPECT_EQ(StateOf(switcher, "noOfCamerasInScene"), 4);
    for (int expected : GetParam().afterEachPress) {
        engine::CallMethod(switcher, "SwitchCameras");
        ExpectCameraAt(expected);
    }
    EXPECT_EQ(Errors(), GetParam().errors);
}

// In ThreeViewpoints the first press logs the one expected error and leaves the camera at 0, where
// it started. The second press shows 0 again, this time by moving there, and the third shows 1.
INSTANTIATE_TEST_SUITE_P(Cycle, TutorialViewpointTest,
                         ::testing::Values(CycleCase{"FourViewpoints", 4, {3, 0, 1, 2, 3, 0}, 0},
                                           CycleCase{"AFifthIsNeverShown", 5, {3, 0, 1, 2, 3, 0, 1}, 0},
                                           // Viewpoint 3 is missing: that press ends there, the next goes on to 0.
                                           CycleCase{"ThreeViewpoints", 3, {0, 0, 1}, 1}),
                         [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
