// Pointer callbacks on colliders and the camera rays behind them, stepped frame by frame.
#include <gtest/gtest.h>

#include "../core/TestWorld.h"
#include "engine/input/detail/ColliderPointerEvents.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Screen.h"
#include "engine/services/TouchControls.h"
#include "engine/services/detail/TouchpadSettings.h"

namespace roomy_test {
namespace {

// Notes pointer callbacks and physics steps into the journal with its frame number.
class Tappable : public engine::Component {
public:
    // Runs once per physics step, so the journal shows how many steps a frame took and where they
    // fell among the pointer callbacks.
    void FixedUpdate() override { Note("step"); }
    void OnPointerDown() override { Note("down"); }
    void OnPointerOver() override { Note("over"); }
    void OnPointerUp() override { Note("up"); }
    // A line reads like "12 Left.down": frame number, one space, object name, dot, event. Tests
    // that don't care about frames cut at the first space, so the number must stay in front.
    void Note(const std::string& what) {
        Journal().push_back(std::to_string(engine::Time::frameCount) + " " + gameObject().name + "." + what);
    }
};

// Adds pointer, physics, collider events and touch controls to the base world, with a camera and
// two tappable boxes side by side. Tests queue pointer input, run frames and compare the journal
// with what the boxes should have noted.
class PointerEventsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        for (engine::Subsystem* s : std::initializer_list<engine::Subsystem*>{&pointer, &physics, &events, &touch}) {
            world->AddSubsystem(s);
        }
        engine::GameObject* cam = world->activeScene().CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        // Two boxes in front of the camera (which looks down -Z from the origin).
        left = MakeBox("Left", {-2, 0, -10});
        right = MakeBox("Right", {2, 0, -10});
        world->RunFrame(0.02f);  // exactly one physics step: nothing left over

        // The setup frame's physics step has already noted itself for both boxes; without this
        // every expected journal would have to begin with those lines.
        Journal().clear();
    }
    void TearDown() override {
        world.reset();  // colliders leave the physics system before it goes
        WorldTest::TearDown();
    }
    // The default box collider is one unit across, so a box at z = -10 has its front face at z =
    // -9.5. The ray distances expected below rest on that.
    engine::GameObject* MakeBox(const char* name, glm::vec3 at) {
        engine::GameObject* o = world->activeScene().CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>();
        o->AddComponent<Tappable>();
        return o;
    }
    // Projects the object's centre through the fixture's camera and drops the depth, giving a
    // position that can be queued as a pointer move. It reads only the transform, so it also works
    // for an inactive object.
    glm::vec2 ScreenOf(engine::GameObject* o) {
        return glm::vec2(camera->WorldToScreenPoint(o->transform().position()));
    }

    // The world holds plain pointers to these four. As members of the derived class they are
    // destroyed before the base's world member would be, so the world has to be reset in TearDown,
    // while they are still alive.
    engine::PointerState pointer;
    engine::PhysicsSystem physics;
    engine::ColliderPointerEvents events;
    engine::TouchControls touch;
    engine::Camera* camera = nullptr;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
};

// Pointer callbacks come once per frame, not once per physics step: one frame here has no step,
// the next has two, and each still notes a single "over". Steps come before the pointer callbacks
// of their frame, and on release "over" still precedes "up".
TEST_F(PointerEventsTest, DownOverAndUpArriveInTheFramesTheyHappenWithOrWithoutPhysicsSteps) {
    // The counter advances before the callbacks run, so the first frame below notes f + 1.
    const std::int64_t f = engine::Time::frameCount;
    pointer.QueueMove(ScreenOf(left));
    pointer.QueueButton(true);
    world->RunFrame(0.005f);   // too short for a physics step
    // The 0.005 s left from the frame before makes 0.045 s: two steps of 0.02 s with 0.005 s over.
    // The last frame brings that to only 0.01 s, so it has no step.
    world->RunFrame(0.04f);    // two physics steps
    pointer.QueueButton(false);
    world->RunFrame(0.005f);
    const auto n = [&](int k) { return std::to_string(f + k); };
    EXPECT_EQ(Journal(), (std::vector<std::string>{n(1) + " Left.down", n(1) + " Left.over", n(2) + " Left.step",
                                                   n(2) + " Right.step", n(2) + " Left.step", n(2) + " Right.step",
                                                   n(2) + " Left.over", n(3) + " Left.over", n(3) + " Left.up"}));
}

// The box that got the press keeps the claim to the release, while "over" follows the pointer.
// Right therefore gets "over" in the second and third frames but neither "down" nor "up", and Left
// gets "up" with the pointer elsewhere.
TEST_F(PointerEventsTest, TheReleaseGoesToTheColliderWhereThePointerWentDown) {
    engine::Time::fixedDeltaTime = 1000.0f;  // no steps in the journal
    pointer.QueueMove(ScreenOf(left));
    pointer.QueueButton(true);
    Frames(1);
    pointer.QueueMove(ScreenOf(right));
    Frames(1);
    pointer.QueueButton(false);
    Frames(1);
    std::vector<std::string> names;
    // Drops the frame number: "12 Left.down" becomes "Left.down".
    for (const std::string& line : Journal()) names.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"Left.down", "Left.over", "Right.over", "Right.over", "Left.up"}));
}

TEST_F(PointerEventsTest, DisabledCollidersInactiveObjectsAndTheUiTakeNoPointer) {
    engine::Time::fixedDeltaTime = 1000.0f;
    left->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    right->SetActive(false);
    // Each spot gets a full press and release, so the second press starts from a raised button and
    // any callback, "up" included, would show in the journal.
    for (glm::vec2 at : {ScreenOf(left), ScreenOf(right)}) {
        pointer.QueueMove(at);
        pointer.QueueButton(true);
        Frames(1);
        pointer.QueueButton(false);
        Frames(1);
    }
    EXPECT_TRUE(Journal().empty());
    left->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    pointer.QueueMove(ScreenOf(left));
    pointer.QueueButton(true);
    Frames(1);
    EXPECT_EQ(Journal().size(), 2u);  // down and over again once enabled
}

TEST_F(PointerEventsTest, RaysFollowMovedCollidersAndTheIgnoreLayerIsMaskedByDefault) {
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(glm::vec3(2, 0, 0), glm::vec3(0, 0, -1), hit));
    EXPECT_EQ(&hit.gameObject(), right);
    // The ray starts at z = 0 and meets the front face at z = -9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    right->transform().SetPosition({2, 0, -20});
    // No frame runs between the move and this cast, so the query itself has to see the collider's
    // new position.
    ASSERT_TRUE(engine::Physics::Raycast(glm::vec3(2, 0, 0), glm::vec3(0, 0, -1), hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
    // The face is now 19.5 units away, beyond the limit of 19, so the ray ends before it.
    EXPECT_FALSE(engine::Physics::Raycast(glm::vec3(2, 0, 0), glm::vec3(0, 0, -1), hit, 19.0f));
    right->layer = 2;  // "ignore ray cast"
    EXPECT_FALSE(engine::Physics::Raycast(glm::vec3(2, 0, 0), glm::vec3(0, 0, -1), hit));
    // The mask has one bit per layer: 1 << 2 selects layer 2 alone, which the default mask leaves
    // out.
    EXPECT_TRUE(engine::Physics::Raycast(glm::vec3(2, 0, 0), glm::vec3(0, 0, -1), hit, 100.0f, 1 << 2));
}

TEST_F(PointerEventsTest, AMeshColliderTakesItsFiltersMeshAndIsHitFromEitherSide) {
    engine::GameObject* floor = world->activeScene().CreateObject("Floor");
    floor->transform().SetPosition({0, -2, -5});
    floor->transform().SetLocalScale({10, 1, 10});
    // The filter has its mesh before the collider is added, and the collider is given none of its
    // own.
    floor->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Load("plane"));
    floor->AddComponent<engine::MeshCollider>();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(glm::vec3(0, 0, -5), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(&hit.gameObject(), floor);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    // Cast upwards from y = -4 to the floor at y = -2, this meets the underside, also 2 units
    // away.
    ASSERT_TRUE(engine::Physics::Raycast(glm::vec3(0, -4, -5), glm::vec3(0, 1, 0), hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    // Centred on x = 0, the scaled plane is 100 units wide and ends at x = 50, so a ray at x = 60
    // passes it.
    EXPECT_FALSE(
        engine::Physics::Raycast(glm::vec3(60, 0, -5), glm::vec3(0, -1, 0), hit));  // the plane is 10 units, scaled 10
}

TEST_F(PointerEventsTest, ADragOutsideTheUiMovesTheTouchpadAndAHeldValueWins) {
    pointer.QueueMove({100, 100});
    pointer.QueueButton(true);
    Frames(1);
    EXPECT_EQ(engine::TouchControls::GetAxis("Touchpad"), glm::vec2(0.0f));  // no movement on the press frame
    pointer.QueueMove({130, 90});
    Frames(1);
    // The pointer moved by (30, -10) pixels, and a tenth of that reaches the axis with both signs
    // kept. The value is one frame's movement, not the distance from the press.
    EXPECT_EQ(engine::TouchControls::GetAxis("Touchpad"), glm::vec2(3.0f, -1.0f));
    Frames(1);
    EXPECT_EQ(engine::TouchControls::GetAxis("Touchpad"), glm::vec2(0.0f));  // still: no drag
    // The button is still down and the pointer still, so the drag alone would read zero. The held
    // value reads through the second frame and is gone after the third.
    touch.Hold("Touchpad", {0.5f, -0.25f}, 2);
    Frames(2);
    EXPECT_EQ(engine::TouchControls::GetAxis("Touchpad"), glm::vec2(0.5f, -0.25f));
    pointer.QueueButton(false);
    Frames(1);
    EXPECT_EQ(engine::TouchControls::GetAxis("Touchpad"), glm::vec2(0.0f));
}

TEST_F(PointerEventsTest, ASceneScalesItsTouchpadWhileItsSettingsAreEnabled) {
    engine::GameObject* settingsObject = world->activeScene().CreateObject("Touchpad Settings");
    settingsObject->SetActive(false);  // fields first, as a scene file fills them before the object wakes
    settingsObject->AddComponent<engine::TouchpadSettings>()->pixelsToAxis = 0.02f;
    settingsObject->SetActive(true);
    Frames(1);
    pointer.QueueMove({100, 100});
    pointer.QueueButton(true);
    Frames(1);
    pointer.QueueMove({150, 100});
    Frames(1);
    // 50 pixels at 0.02 per pixel make 1.0.
    EXPECT_FLOAT_EQ(engine::TouchControls::GetAxis("Touchpad").x, 1.0f);
    // Switched off in mid-drag: the next 50 pixels are already scaled by the default factor,
    // without a new press.
    settingsObject->SetActive(false);  // the scene's say ends with it
    pointer.QueueMove({200, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(engine::TouchControls::GetAxis("Touchpad").x, 50 * engine::TouchControls::kPixelsToAxis);
}

// One screen size, a point on it in pixels, and the ray direction it should give. The cases place
// (0, 0) at the bottom left, with y growing upwards. The direction need not have unit length,
// because the test normalises it.
struct RayCase {
    int width, height;
    glm::vec2 screen;
    glm::vec3 direction;  // expected, for a 90 degree vertical field of view looking down -Z
};
// Google Test finds this by argument-dependent lookup, so it must stay in RayCase's namespace;
// without it, failures would show the struct as raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << "(" << c.screen.x << ", " << c.screen.y << ") on " << c.width << " x " << c.height;
}

// Built on the plain world fixture, so the camera each case creates is the only one and no
// subsystem takes part.
class ScreenRayTest : public WorldTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(ScreenRayTest, ScreenPointsMapToRaysThroughTheFrustum) {
    const RayCase& c = GetParam();
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    auto* cam = world->activeScene().CreateObject("Cam")->AddComponent<engine::Camera>();
    cam->fieldOfView = 90.0f;
    // Away from the origin, so a direction that wrongly took in the camera's position would not
    // match.
    cam->transform().SetPosition({1, 2, 3});
    const engine::Ray ray = cam->ScreenPointToRay(c.screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // For the corner (0, 0) at 1280 x 720, (-16/9, -1, -1) has length 2.272 and becomes about
    // (-0.783, -0.440, -0.440).
    const glm::vec3 expected = glm::normalize(c.direction);
    EXPECT_NEAR(ray.direction.x, expected.x, 1e-4f);
    EXPECT_NEAR(ray.direction.y, expected.y, 1e-4f);
    EXPECT_NEAR(ray.direction.z, expected.z, 1e-4f);
    // And back: a point along the ray projects onto the same screen point.
    const glm::vec3 back = cam->WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    // The screen size is static and outlives the test, so it goes back to the size the other tests
    // use. The checks above are EXPECTs, which don't return early, so a failing case still gets
    // here.
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
}

// tan(45 deg) = 1: the top edge is one unit up per unit forward; the side edge aspect units.
INSTANTIATE_TEST_SUITE_P(
    Aspects, ScreenRayTest,
    ::testing::Values(RayCase{1280, 720, {640, 360}, {0, 0, -1}}, RayCase{1280, 720, {0, 0}, {-16.0f / 9.0f, -1, -1}},
                      RayCase{1280, 720, {1280, 720}, {16.0f / 9.0f, 1, -1}},
                      RayCase{1280, 720, {1280, 0}, {16.0f / 9.0f, -1, -1}}, RayCase{800, 800, {400, 400}, {0, 0, -1}},
                      RayCase{800, 800, {0, 800}, {-1, 1, -1}}, RayCase{800, 800, {800, 0}, {1, -1, -1}}));

// The static Input calls answer from the KeyboardState made here, though it is never passed to
// them. Queued keys take effect at BeginFrame, which also ends the previous frame's "down" and
// "up".
TEST(KeyboardStateTest, WentDownHeldAndReleasedOverThreeFrames) {
    engine::KeyboardState keys;
    struct Frame {
        bool down, held, up;
    };
    std::vector<Frame> seen;
    keys.QueueKey(engine::KeyCode::K, true);
    for (int i = 0; i < 3; ++i) {
        // Queued ahead of the third BeginFrame. Nothing is queued for the second, where the key
        // must still count as held but no longer as just pressed.
        if (i == 2) keys.QueueKey(engine::KeyCode::K, false);
        keys.BeginFrame();
        seen.push_back({engine::Input::GetKeyDown(engine::KeyCode::K), engine::Input::GetKey(engine::KeyCode::K),
                        engine::Input::GetKeyUp(engine::KeyCode::K)});
    }
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && seen[1].held && !seen[1].up);
    EXPECT_TRUE(!seen[2].down && !seen[2].held && seen[2].up);
    // A tap between two frames shows as down, held and released... in one frame.
    keys.QueueKey(engine::KeyCode::Escape, true);
    // Both changes land in one BeginFrame, and neither may cancel the other, or a quick tap would
    // be lost.
    keys.QueueKey(engine::KeyCode::Escape, false);
    keys.BeginFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
    EXPECT_EQ(engine::KeyFromName("leftshift"), engine::KeyCode::LeftShift);
    EXPECT_EQ(engine::KeyFromName("7"), engine::KeyCode::Alpha7);
    // An unknown name gives nullopt, not some default key.
    EXPECT_EQ(engine::KeyFromName("Hyper"), std::nullopt);
}

}  // namespace
}  // namespace roomy_test
