// Camera viewpoints, the keyboard slide, the billboard and the spin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "engine/core/Transform.h"
#include "game/decor/SwitchCam.h"

namespace roomy_test {
namespace {

using engine::KeyCode;

// A quaternion and its negative stand for the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot is the cosine of half the angle between them, so this
// limit lets through a difference of about half a degree.
bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }
bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; }

class ViewComponentsTest : public GameWorld {
protected:
    // The time scale is static and outlives the world, so a test that pauses the game would leave
    // the next one paused without this reset.
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        GameWorld::TearDown();
    }
    // Ends with one frame already run, which tests that count frames must include. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    void Open(const std::string& sceneJson) {
        Scenes({{"View", sceneJson}});
        ASSERT_TRUE(world->LoadScene("View"));
        Frames(1);
    }
    // The path must name an object in the active scene, as the lookup's result is used without a
    // null check.
    engine::Transform& T(const char* path) { return world->activeScene().FindByPath(path)->transform(); }
};

// --- viewpoints ---------------------------------------------------------------

// Viewpoint 1 sits under a turned and moved rig, so only world placements match.
std::string ViewpointScene(int viewpoints) {
    // Three ids exist, so at most 3 viewpoints can be asked for. A count of 2 gives the list "v0",
    // "v1"; the View 2 object is still in the scene but not in the list.
    const char* ids[] = {"\"v0\"", "\"v1\"", "\"v2\""};
    std::string list;
    for (int i = 0; i < viewpoints; ++i) list += std::string(i ? ", " : "") + ids[i];
    // The camera starts at (9, 9, 9), where no viewpoint is, so finding it at viewpoint 0 proves
    // that it was moved. The camTransforms entry at (1, 2, 3) matches no viewpoint either, so
    // taking the camera there would fail the test.
    return std::string(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [9, 9, 9], "components": [{"type": "Camera"}]},
      {"id": "v0", "name": "View 0", "position": [0, 1, 5]},
      {"name": "Rig", "position": [10, 0, 0], "rotation": [0, 90, 0],
       "children": [{"id": "v1", "name": "View 1", "position": [0, 2, 4], "rotation": [-20, 0, 0]}]},
      {"id": "v2", "name": "View 2", "position": [-5, 3, 0], "rotation": [0, -90, 0]},
      {"name": "Switch", "components": [{"type": "SwitchCam", "transforms": {"transformsGO": [)") +
           list + R"(]},
        "camTransforms": [{"cameraPositions": [[1, 2, 3]], "cameraRotations": [[0, 0, 0]]}]}]}
    ]})";
}

struct CycleCase {
    int viewpoints;
    // Viewpoint indices expected after successive presses; the place before the first press is
    // checked apart, as viewpoint 0.
    std::vector<int> afterEachPress;
};
// GoogleTest finds this by argument-dependent lookup and prints the case with it in place of raw
// bytes.
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.viewpoints << " viewpoints"; }

class ViewpointTest : public ViewComponentsTest, public ::testing::WithParamInterface<CycleCase> {
protected:
    // View 1 hangs under the rig and needs its full path, while the others are root objects. The
    // temporary string behind c_str() lives until the call to T has returned.
    engine::Transform& View(int i) { return T(i == 1 ? "Rig/View 1" : ("View " + std::to_string(i)).c_str()); }
    void ExpectCameraAt(int i) {
        EXPECT_TRUE(Near(T("Main Camera").position(), View(i).position())) << "viewpoint " << i;
        EXPECT_TRUE(SameRotation(T("Main Camera").rotation(), View(i).rotation())) << "viewpoint " << i;
    }
};

TEST_P(ViewpointTest, ThePressesCycleThroughTheViewpointsInOrder) {
    Open(ViewpointScene(GetParam().viewpoints));
    ExpectCameraAt(0);
    auto* switcher = world->activeScene().FindByPath("Switch")->GetComponent<game::SwitchCam>();
    for (int expected : GetParam().afterEachPress) {
        // With two viewpoints the presses give 1, 0, 1. With one, the camera has to stay at
        // viewpoint 0 on every press.
        switcher->SwitchCameras();
        ExpectCameraAt(expected);
    }
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, ViewpointTest,
                         ::testing::Values(CycleCase{1, {0, 0, 0}}, CycleCase{2, {1, 0, 1}},
                                           CycleCase{3, {1, 2, 0, 1, 2, 0}}),
                         [](const ::testing::TestParamInfo<CycleCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and each must be unique in the suite; the count makes it so.
                             return std::to_string(info.param.viewpoints) + "Viewpoints";
                         });

TEST_F(ViewComponentsTest, AViewpointMovedByTheSceneIsFollowedAtTheNextSwitch) {
    Open(ViewpointScene(2));
    // Moving the parent after the load changes the viewpoint's world place. A position remembered
    // from the load would send the camera to the old spot.
    T("Rig").SetPosition({0, 0, -30});
    world->activeScene().FindByPath("Switch")->GetComponent<game::SwitchCam>()->SwitchCameras();
    EXPECT_TRUE(Near(T("Main Camera").position(), T("Rig/View 1").position()));
}

// --- keyboard slide -------------------------------------------------------------

// Each frame lasts 0.1 s. Frame codes: R right arrow held, L left arrow held,
// S left shift held, Q the Q key goes down in that frame.
struct SlideCase {
    const char* name;
    std::vector<std::string> frames;
    float x;    // the object's position after the frames (it starts at 0)
    float dir;  // the deflection after the frames
    // Stops game time after the set-up frame, so both the deflection and the position must stay at
    // 0 whatever keys go down.
    bool paused = false;
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class KeysHeldTest : public ViewComponentsTest {
protected:
    // Queues an event only when the key's state changes. For the frames "R", "R", "" that is one
    // press before the first frame, nothing before the second and one release before the third.
    void Hold(KeyCode key, bool down) {
        bool& was = held_[static_cast<int>(key)];
        if (was != down) keys.QueueKey(key, down);
        was = down;
    }
    // Indexed by the KeyCode value. It starts with all keys up, and GoogleTest builds a new
    // fixture for each test, so no key carries over from one case to the next.
    bool held_[static_cast<int>(KeyCode::Count)] = {};
};

class SlideTest : public KeysHeldTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, TheDeflectionEasesTowardsTheKeysAndTheObjectSlidesAlongX) {
    Open(R"({"objects": [{"name": "Slider", "components": [{"type": "move_camera"}]}]})");
    T("Slider").SetPosition({0, 0, 0});  // the set-up frame had no key held
    if (GetParam().paused) engine::Time::timeScale = 0.0f;
    for (const std::string& f : GetParam().frames) {
        Hold(KeyCode::RightArrow, f.find('R') != std::string::npos);
        Hold(KeyCode::LeftArrow, f.find('L') != std::string::npos);
        Hold(KeyCode::LeftShift, f.find('S') != std::string::npos);
        Hold(KeyCode::Q, f.find('Q') != std::string::npos);
        // The keys are queued before the frame that has to see them. Five frames of R give
        // deflections 0.2, 0.4, 0.6, 0.8 and 1.0, hence steps of 0.1 to 0.5 and x = -1.5; two more
        // at full deflection reach -2.5. After a release the deflection falls by the same 0.2, so
        // two frames add 0.4 and 0.3.
        world->RunFrame(0.1f);
    }
    const glm::vec3 p = T("Slider").position();
    EXPECT_NEAR(p.x, GetParam().x, 1e-4f);
    // Compared exactly, because the slide must not touch y or z at all.
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    // The slide component is the only one the scene lists for this object, so it is the last in
    // the component list.
    const auto* slider = world->activeScene().FindByPath("Slider")->components().back().get();
    // The deflection is read as JSON through the type's field table, so the test needs neither the
    // component's header nor an accessor.
    EXPECT_NEAR(slider->type().FindField("dir")->write(slider).get<float>(), GetParam().dir, 1e-5f);
}

// At full deflection 5 units per second, so 0.5 per frame; the deflection moves 0.2 per frame.
INSTANTIATE_TEST_SUITE_P(
    Keys, SlideTest,
    ::testing::Values(SlideCase{"RightEasesInThenSlidesAlongMinusX", {"R", "R", "R", "R", "R", "R", "R"}, -2.5f, 1.0f},
                      SlideCase{"LeftSlidesAlongPlusX", {"L", "L", "L", "L", "L"}, 1.5f, -1.0f},
                      SlideCase{"LeftWinsWhenBothAreHeld", {"LR", "LR", "LR", "LR", "LR"}, 1.5f, -1.0f},
                      SlideCase{"ShiftTriplesTheSpeed", {"RS", "RS", "RS", "RS", "RS"}, -4.5f, 1.0f},
                      SlideCase{"AReleaseCoasts", {"R", "R", "R", "R", "R", "", ""}, -2.2f, 0.6f},
                      SlideCase{"QSlidesWithoutAKey", {"Q", "", "", "", ""}, -1.5f, 1.0f},
                      SlideCase{"QAgainGivesTheKeysBack", {"Q", "", "", "", "", "Q", "", "", "", ""}, -2.5f, 0.0f},
                      SlideCase{"NothingMovesWhilePaused", {"R", "R", "R", "Q", ""}, 0.0f, 0.0f, true}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

// A scene's bounds on x, [-1, 2] here: the slide stops at them, and a place outside
// them (where a viewpoint put the object) is kept and left only inwards.
struct BoundCase {
    const char* name;
    // The x position set after the scene has loaded; 5 lies outside the bounds on purpose.
    float start;
    std::vector<std::string> frames;  // codes as above
    float x;
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class SlideBoundsTest : public KeysHeldTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(SlideBoundsTest, TheSlideStopsAtTheBoundsAndNeverLeavesThemFurther) {
    Open(R"({"objects": [{"name": "Slider", "components": [{"type": "move_camera", "minX": -1, "maxX": 2}]}]})");
    const BoundCase& c = GetParam();
    // The y and z values are not zero, so a slide that reset them would be noticed.
    T("Slider").SetPosition({c.start, 1, 2});
    for (const std::string& f : c.frames) {
        Hold(KeyCode::RightArrow, f.find('R') != std::string::npos);
        Hold(KeyCode::LeftArrow, f.find('L') != std::string::npos);
        Hold(KeyCode::Q, f.find('Q') != std::string::npos);
        // From 0, four frames of R move 0.1, 0.2, 0.3 and 0.4 and land on the bound at -1, where
        // the rest must hold it. From 5, seven frames take off 2.5 and end at 2.5: still beyond
        // maxX, so the object is not pulled to the bound at once.
        world->RunFrame(0.1f);
    }
    const glm::vec3 p = T("Slider").position();
    EXPECT_NEAR(p.x, c.x, 1e-4f);
    EXPECT_EQ(p.y, 1.0f);
    EXPECT_EQ(p.z, 2.0f);
}

// Without bounds the same frames would end at -2.5, 1.5 (from 0) and 2.5, -2.5 (from 5).
INSTANTIATE_TEST_SUITE_P(
    Bounds, SlideBoundsTest,
    ::testing::Values(BoundCase{"RightStopsAtMinX", 0.0f, {"R", "R", "R", "R", "R", "R", "R"}, -1.0f},
                      BoundCase{"LeftStopsAtMaxX", 0.0f, {"L", "L", "L", "L", "L", "L", "L", "L"}, 2.0f},
                      BoundCase{"TheSteadySlideStopsAtMinX", 0.0f, {"Q", "", "", "", "", "", "", "", ""}, -1.0f},
                      BoundCase{"OutsideComesBackIn", 5.0f, {"R", "R", "R", "R", "R", "R", "R"}, 2.5f},
                      BoundCase{"OutsideGoesNoFurtherOut", 5.0f, {"L", "L", "L"}, 5.0f}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// --- billboard and spin -----------------------------------------------------------

TEST_F(ViewComponentsTest, TheBillboardTakesTheCamerasRotationAndFollowsIt) {
    Open(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, 8], "rotation": [-30, 45, 0],
       "components": [{"type": "Camera"}]},
      {"name": "Sign", "position": [1, 2, 3], "rotation": [0, 180, 0], "components": [{"type": "CameraFacingBillboard"}]}
    ]})");
    // The sign was loaded facing another way, so the frame run by Open must already have turned
    // it.
    EXPECT_TRUE(SameRotation(T("Sign").rotation(), T("Main Camera").rotation()));
    EXPECT_TRUE(Near(T("Sign").forward(), T("Main Camera").forward()));
    // Only the rotation is taken over; the sign keeps its own place.
    EXPECT_TRUE(Near(T("Sign").position(), {1, 2, 3}));
    // Turning the camera after the load shows that the rotation is copied again later, not just
    // once at the start.
    T("Main Camera").SetEulerAngles({10, -120, 0});
    Frames(1);
    EXPECT_TRUE(SameRotation(T("Sign").rotation(), T("Main Camera").rotation()));
}

TEST_F(ViewComponentsTest, RotateSpinsAHundredDegreesASecondAboutTheVerticalInGameTime) {
    Open(R"({"objects": [{"name": "Fan", "rotation": [10, 20, 0], "components": [{"type": "Rotate"}]}]})");
    Frames(29);  // with the set-up frame, half a second
    // Half a second at 100 degrees a second adds 50 to the yaw, from 20 to 70, while the pitch
    // stays at 10.
    EXPECT_TRUE(SameRotation(T("Fan").rotation(), engine::Transform::EulerToQuat({10, 70, 0})));
    engine::Time::timeScale = 0.0f;
    // With the time scale at 0, these frames must add nothing to the angle.
    Frames(30);
    EXPECT_TRUE(SameRotation(T("Fan").rotation(), engine::Transform::EulerToQuat({10, 70, 0})));
    engine::Time::timeScale = 1.0f;
    // Another half second goes on from 70 to 120, so the time spent paused is not caught up.
    Frames(30);
    EXPECT_TRUE(SameRotation(T("Fan").rotation(), engine::Transform::EulerToQuat({10, 120, 0})));
}

}  // namespace
}  // namespace roomy_test
