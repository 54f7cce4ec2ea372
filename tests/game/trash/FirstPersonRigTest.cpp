// The player's body: turning, walking inside the room's colliders, and the action key.
#include <cmath>

#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Pointer.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/services/TouchControls.h"
#include "engine/ui/Button.h"
#include "game/trash/FirstPersonRig.h"

namespace roomy_test {
namespace {

// A walled 8 x 8 room with a crate at (2, 0, 0), a bottle on the floor at (0, 0, -2), a
// stool (0.4 wide, 0.5 high) at (-2, 0, 0.1) and a bench (2 long) at (-2, 0, 2.5).
constexpr const char* kRoom = R"({"objects": [
  {"name": "Floor", "position": [0, -0.05, 0], "components": [{"type": "BoxCollider", "size": [8.4, 0.1, 8.4]}]},
  {"name": "Back", "position": [0, 1.5, -4.05], "components": [{"type": "BoxCollider", "size": [8.4, 3, 0.1]}]},
  {"name": "Front", "position": [0, 1.5, 4.05], "components": [{"type": "BoxCollider", "size": [8.4, 3, 0.1]}]},
  {"name": "Left", "position": [-4.05, 1.5, 0], "components": [{"type": "BoxCollider", "size": [0.1, 3, 8.4]}]},
  {"name": "Right", "position": [4.05, 1.5, 0], "components": [{"type": "BoxCollider", "size": [0.1, 3, 8.4]}]},
  {"name": "Crate", "position": [2, 0.4, 0], "components": [{"type": "BoxCollider", "size": [1, 0.8, 1]}]},
  {"name": "Stool", "position": [-2, 0.25, 0.1], "components": [{"type": "BoxCollider", "size": [0.4, 0.5, 0.4]}]},
  {"name": "Bench", "position": [-2, 0.25, 2.5], "components": [{"type": "BoxCollider", "size": [0.4, 0.5, 2]}]},
  {"name": "Bottle", "tag": "PickableItem", "position": [0, 0.15, -2],
   "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]},
  {"id": "action", "name": "ActionButton", "components": [{"type": "Button"}]},
  {"id": "player", "name": "Player", "components": [{"type": "FirstPersonRig", "cameraTransform": "eye",
     "actionButton": "action", "walkSpeed": 2}],
   "children": [{"id": "eye", "name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]}]}
]})";

class FirstPersonRigTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        world->AddSubsystem(&pointer);
        world->AddSubsystem(&physics);
        world->AddSubsystem(&touch);
        Scenes({{"Room", kRoom}});
        ASSERT_TRUE(world->LoadScene("Room"));
        Frames(1);
    }
    game::FirstPersonRig& Rig() {
        return *world->activeScene().FindByPath("Player")->GetComponent<game::FirstPersonRig>();
    }
    glm::vec3 Feet() { return Rig().feet(); }
    void Hold(std::initializer_list<engine::KeyCode> held, float seconds) {
        for (engine::KeyCode k : held) keys.QueueKey(k, true);
        Frames(static_cast<int>(std::lround(seconds * 60)));
        for (engine::KeyCode k : held) keys.QueueKey(k, false);
        Frames(1);
    }

    // A press and release at `at` (a drag when `to` differs), in the frames a mouse would give.
    void Click(glm::vec2 at, glm::vec2 to) {
        pointer.QueueMove(at);
        pointer.QueueButton(true);
        Frames(1);
        pointer.QueueMove(to);
        Frames(1);
        pointer.QueueButton(false);
        Frames(1);
    }

    engine::PointerState pointer;
    engine::PhysicsSystem physics;
    engine::TouchControls touch;
};

TEST_F(FirstPersonRigTest, TheEyeIsAtEyeHeightAndWalkingForwardStopsAtTheWall) {
    EXPECT_NEAR(Rig().eyePosition().y, 1.6f, 1e-4f);
    EXPECT_NEAR(world->activeScene().FindByPath("Player/Eye")->transform().position().y, 1.6f, 1e-4f);
    Hold({engine::KeyCode::W}, 1.0f);
    EXPECT_NEAR(Feet().z, -2.0f, 0.05f);  // two units a second, over the bottle
    Hold({engine::KeyCode::UpArrow}, 3.0f);
    // The back wall is centred at -4.05 and 0.1 thick, so its inner face is at -3.95; the body
    // stops one radius short of it.
    EXPECT_NEAR(Feet().z, -3.95f + Rig().radius, 0.06f);
    EXPECT_NEAR(Feet().x, 0.0f, 1e-4f);
}

TEST_F(FirstPersonRigTest, AWalkIntoACornerSlidesAlongTheWalls) {
    Hold({engine::KeyCode::W, engine::KeyCode::A}, 4.0f);
    // Both walls have their inner face at -3.95, so a radius of 0.3 gives -3.65 on each axis.
    // Reaching both values means that being blocked on one axis does not stop movement along the
    // other.
    EXPECT_NEAR(Feet().z, -3.65f, 0.06f);
    EXPECT_NEAR(Feet().x, -3.65f, 0.06f);
}

TEST_F(FirstPersonRigTest, FurnitureStopsTheWalkAndCannotBeStoodIn) {
    Hold({engine::KeyCode::D}, 2.0f);
    // The crate is 1 wide and centred at x = 2, so its near face is at 1.5.
    EXPECT_NEAR(Feet().x, 1.5f - Rig().radius, 0.06f);
    // Asked from beside the crate: three units to the right lead through it, while three units
    // along z stay short of the front wall's face at 3.95.
    EXPECT_FALSE(Rig().IsPathClear(Feet(), {3.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Rig().IsPathClear(Feet(), {0.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(Rig().CanStandAt({0.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(Rig().CanStandAt({0.0f, 0.0f, -2.0f}));  // litter is walked over
    EXPECT_FALSE(Rig().CanStandAt({2.0f, 0.0f, 0.3f}));  // the crate
    EXPECT_FALSE(Rig().CanStandAt({9.0f, 0.0f, 0.0f}));  // no floor
    // The body's radius decides these last two: 3.8 + 0.3 = 4.1 lies beyond the wall's face at
    // 3.95, and 1.3 + 0.3 = 1.6 beyond the crate's at 1.5.
    EXPECT_FALSE(Rig().CanStandAt({3.8f, 0.0f, 0.0f}));  // the body would be in the wall
    EXPECT_FALSE(Rig().CanStandAt({1.3f, 0.0f, 0.0f}));  // or in the crate
}

TEST_F(FirstPersonRigTest, ADragTurnsTheViewAndThePitchStopsAtItsLimit) {
    touch.Hold(engine::TouchControls::kTouchpad, {10.0f, 0.0f}, 1);
    Frames(1);
    EXPECT_NEAR(Rig().yawDegrees(), -15.0f, 1e-3f);  // a drag to the right turns right
    const glm::vec3 forward = world->activeScene().FindByPath("Player/Eye")->transform().forward();
    // Turning 15 degrees to the right from straight ahead gives sin 15 = 0.26, so 0.2 checks the
    // direction with some room to spare.
    EXPECT_GT(forward.x, 0.2f);
    // Ten times the size of the first drag, so the pitch runs into its limit instead of stopping
    // somewhere short of it.
    touch.Hold(engine::TouchControls::kTouchpad, {0.0f, 100.0f}, 1);
    Frames(1);
    EXPECT_NEAR(Rig().pitchDegrees(), Rig().pitchLimit, 1e-3f);
    Hold({engine::KeyCode::W}, 0.5f);  // walking stays on the floor whatever the pitch
    EXPECT_NEAR(Feet().y, 0.0f, 1e-4f);
}

TEST_F(FirstPersonRigTest, FacingAPointPutsItAtTheViewCentre) {
    // The point lies behind the starting view, to one side and below eye height, so both yaw and
    // pitch have to change to reach it.
    const glm::vec3 target(-1.0f, 0.2f, 1.5f);
    Rig().Face(target);
    const engine::Transform& eye = world->activeScene().FindByPath("Player/Eye")->transform();
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(eye.forward(), glm::normalize(target - eye.position())), 0.9999f);
}

TEST_F(FirstPersonRigTest, SpaceAndEPressTheActionButton) {
    int presses = 0;
    world->activeScene().FindByPath("ActionButton")->GetComponent<engine::Button>()->SetHandler([&] { ++presses; });
    // Six frames with the key down still count as one press.
    Hold({engine::KeyCode::Space}, 0.1f);
    EXPECT_EQ(presses, 1);  // once per key press, not per frame held
    Hold({engine::KeyCode::E}, 0.0f);
    EXPECT_EQ(presses, 2);
    engine::Time::timeScale = 0.0f;
    Hold({engine::KeyCode::Space}, 0.0f);
    // The scale is restored only after Hold has run the frame that reads the key, so the press
    // falls entirely within the pause.
    engine::Time::timeScale = 1.0f;
    EXPECT_EQ(presses, 2);  // not while the game is paused
    world->activeScene().FindByPath("ActionButton")->SetActive(false);
    Hold({engine::KeyCode::Space}, 0.0f);
    EXPECT_EQ(presses, 2);  // a hidden button takes no press
}

// Something narrow and low met head-on (below the view, unseen) is stepped round; a wide
// piece still stops the walk.
TEST_F(FirstPersonRigTest, AWalkStepsRoundANarrowObstacleButNotAWideOne) {
    Hold({engine::KeyCode::A}, 2.0f);
    EXPECT_LT(Feet().x, -2.2f - Rig().radius) << "past the stool";
    EXPECT_GT(std::abs(Feet().z - 0.1f), 0.2f + Rig().radius - 0.05f) << "beside it, not through it";
    Rig().transform().SetPosition({0.0f, 0.0f, 2.5f});
    Hold({engine::KeyCode::A}, 1.5f);
    EXPECT_NEAR(Feet().x, -1.8f + Rig().radius, 0.06f) << "stopped by the bench";
    EXPECT_NEAR(Feet().z, 2.5f, 1e-3f);
}

TEST_F(FirstPersonRigTest, ASweepPansFromTheStartAndHoldsTheInputUntilItEnds) {
    const glm::vec3 start = Feet();
    const float startYaw = Rig().yawDegrees();
    Hold({engine::KeyCode::D}, 0.5f);
    Rig().Look(30.0f, -25.0f);
    ASSERT_GT(glm::length(Feet() - start), 0.5f);
    Rig().Sweep(1.0f);
    EXPECT_LT(glm::length(Feet() - start), 1e-4f) << "back where it started";
    EXPECT_NEAR(Rig().yawDegrees(), startYaw + game::FirstPersonRig::kSweepDegrees / 2, 1e-3f);
    EXPECT_NEAR(Rig().pitchDegrees(), game::FirstPersonRig::kSweepPitch, 1e-3f);
    keys.QueueKey(engine::KeyCode::W, true);
    Frames(30);  // half way: facing the room, the walk key ignored
    EXPECT_NEAR(Rig().yawDegrees(), startYaw, 3.0f);
    EXPECT_LT(glm::length(Feet() - start), 1e-4f);
    EXPECT_TRUE(Rig().sweeping());
    Frames(32);
    EXPECT_FALSE(Rig().sweeping());
    EXPECT_NEAR(Rig().yawDegrees(), startYaw, 1e-3f);
    Frames(10);  // the key still held: walking again
    EXPECT_GT(glm::length(Feet() - start), 0.1f);
    keys.QueueKey(engine::KeyCode::W, false);
}

TEST_F(FirstPersonRigTest, AClickInTheRoomTakesTheMouseForLookingAndPickingUntilEscape) {
    int clicks = 0;
    world->activeScene().FindByPath("ActionButton")->GetComponent<engine::Button>()->SetHandler([&] { ++clicks; });
    Click({300.0f, 200.0f}, {340.0f, 200.0f});  // a drag: it turns the view, the mouse stays free
    EXPECT_FALSE(engine::Pointer::captured());
    Click({300.0f, 200.0f}, {302.0f, 201.0f});
    ASSERT_TRUE(engine::Pointer::captured());
    EXPECT_EQ(clicks, 0) << "the click that takes the mouse picks nothing";
    const float yaw = Rig().yawDegrees(), pitch = Rig().pitchDegrees();
    pointer.QueueLook({100.0f, -40.0f});  // right and down
    Frames(1);
    EXPECT_NEAR(Rig().yawDegrees(), yaw - 100.0f * Rig().mouseLookSpeed, 1e-3f);
    EXPECT_NEAR(Rig().pitchDegrees(), pitch - 40.0f * Rig().mouseLookSpeed, 1e-3f);
    pointer.QueueButton(true);
    Frames(1);
    pointer.QueueButton(false);
    Frames(1);
    EXPECT_EQ(clicks, 1) << "a click picks what the view centre rests on";
    keys.QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_FALSE(engine::Pointer::captured());
    keys.QueueKey(engine::KeyCode::Escape, false);
    pointer.QueueLook({100.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(Rig().yawDegrees(), yaw - 100.0f * Rig().mouseLookSpeed, 1e-3f) << "a free mouse turns nothing";
}

TEST_F(FirstPersonRigTest, APauseOrASweepLetsTheMouseGo) {
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "pause" : "sweep");
        Click({300.0f, 200.0f}, {300.0f, 200.0f});
        ASSERT_TRUE(engine::Pointer::captured());
        if (pause) {
            engine::Time::timeScale = 0.0f;
        } else {
            Rig().Sweep(0.5f);
        }
        Frames(1);
        EXPECT_FALSE(engine::Pointer::captured());
        engine::Time::timeScale = 1.0f;
        Frames(40);
    }
}

TEST_F(FirstPersonRigTest, AControllerWalksAsFarAsItsStickIsPushedAndPressesTheActionWithA) {
    engine::GamepadState pad;
    world->AddSubsystem(&pad);
    int presses = 0;
    world->activeScene().FindByPath("ActionButton")->GetComponent<engine::Button>()->SetHandler([&] { ++presses; });
    // Six tenths of the way: past the dead zone of 0.2, half the walking speed.
    pad.QueueAxis(engine::GamepadAxis::LeftY, 0.6f);
    Frames(60);
    EXPECT_NEAR(Feet().z, -1.0f, 0.05f);
    EXPECT_NEAR(Feet().x, 0.0f, 1e-4f);
    // Stick and keys together never walk faster than the keys alone.
    pad.QueueAxis(engine::GamepadAxis::LeftY, 1.0f);
    Hold({engine::KeyCode::W}, 0.5f);
    EXPECT_NEAR(Feet().z, -2.0f, 0.1f);
    pad.QueueAxis(engine::GamepadAxis::LeftY, 0.1f);  // resting, inside the dead zone
    const glm::vec3 rest = Feet();
    Frames(30);
    EXPECT_EQ(Feet(), rest);
    pad.QueueButton(engine::GamepadButton::A, true);
    Frames(5);
    pad.QueueButton(engine::GamepadButton::A, false);
    Frames(1);
    EXPECT_EQ(presses, 1);
    world->RemoveSubsystem(&pad);
}

}  // namespace
}  // namespace roomy_test
