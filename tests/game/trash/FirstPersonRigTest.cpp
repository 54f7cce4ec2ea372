// The player's body: turning, walking inside the room's colliders, and the action key.
#include <cmath>

#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/TouchControls.h"
#include "engine/ui/Button.h"
#include "game/trash/FirstPersonRig.h"

namespace roomy_test {
namespace {

// A walled 8 x 8 room with a crate at (2, 0, 0) and a bottle on the floor at (0, 0, -2).
constexpr const char* kRoom = R"({"objects": [
  {"name": "Floor", "position": [0, -0.05, 0], "components": [{"type": "BoxCollider", "size": [8.4, 0.1, 8.4]}]},
  {"name": "Back", "position": [0, 1.5, -4.05], "components": [{"type": "BoxCollider", "size": [8.4, 3, 0.1]}]},
  {"name": "Front", "position": [0, 1.5, 4.05], "components": [{"type": "BoxCollider", "size": [8.4, 3, 0.1]}]},
  {"name": "Left", "position": [-4.05, 1.5, 0], "components": [{"type": "BoxCollider", "size": [0.1, 3, 8.4]}]},
  {"name": "Right", "position": [4.05, 1.5, 0], "components": [{"type": "BoxCollider", "size": [0.1, 3, 8.4]}]},
  {"name": "Crate", "position": [2, 0.4, 0], "components": [{"type": "BoxCollider", "size": [1, 0.8, 1]}]},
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

    engine::PhysicsSystem physics;
    engine::TouchControls touch;
};

TEST_F(FirstPersonRigTest, TheEyeIsAtEyeHeightAndWalkingForwardStopsAtTheWall) {
    EXPECT_NEAR(Rig().eyePosition().y, 1.6f, 1e-4f);
    EXPECT_NEAR(world->activeScene().FindByPath("Player/Eye")->transform().position().y, 1.6f, 1e-4f);
    Hold({engine::KeyCode::W}, 1.0f);
    EXPECT_NEAR(Feet().z, -2.0f, 0.05f);  // two units a second, over the bottle
    Hold({engine::KeyCode::UpArrow}, 3.0f);
    EXPECT_NEAR(Feet().z, -3.95f + Rig().radius, 0.06f);
    EXPECT_NEAR(Feet().x, 0.0f, 1e-4f);
}

TEST_F(FirstPersonRigTest, AWalkIntoACornerSlidesAlongTheWalls) {
    Hold({engine::KeyCode::W, engine::KeyCode::A}, 4.0f);
    EXPECT_NEAR(Feet().z, -3.65f, 0.06f);
    EXPECT_NEAR(Feet().x, -3.65f, 0.06f);
}

TEST_F(FirstPersonRigTest, FurnitureStopsTheWalkAndCannotBeStoodIn) {
    Hold({engine::KeyCode::D}, 2.0f);
    EXPECT_NEAR(Feet().x, 1.5f - Rig().radius, 0.06f);
    EXPECT_FALSE(Rig().IsPathClear(Feet(), {3.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Rig().IsPathClear(Feet(), {0.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(Rig().CanStandAt({0.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(Rig().CanStandAt({0.0f, 0.0f, -2.0f}));  // litter is walked over
    EXPECT_FALSE(Rig().CanStandAt({2.0f, 0.0f, 0.3f}));  // the crate
    EXPECT_FALSE(Rig().CanStandAt({9.0f, 0.0f, 0.0f}));  // no floor
    EXPECT_FALSE(Rig().CanStandAt({3.8f, 0.0f, 0.0f}));  // the body would be in the wall
    EXPECT_FALSE(Rig().CanStandAt({1.3f, 0.0f, 0.0f}));  // or in the crate
}

TEST_F(FirstPersonRigTest, ADragTurnsTheViewAndThePitchStopsAtItsLimit) {
    touch.Hold(engine::TouchControls::kTouchpad, {10.0f, 0.0f}, 1);
    Frames(1);
    EXPECT_NEAR(Rig().yawDegrees(), -15.0f, 1e-3f);  // a drag to the right turns right
    const glm::vec3 forward = world->activeScene().FindByPath("Player/Eye")->transform().forward();
    EXPECT_GT(forward.x, 0.2f);
    touch.Hold(engine::TouchControls::kTouchpad, {0.0f, 100.0f}, 1);
    Frames(1);
    EXPECT_NEAR(Rig().pitchDegrees(), Rig().pitchLimit, 1e-3f);
    Hold({engine::KeyCode::W}, 0.5f);  // walking stays on the floor whatever the pitch
    EXPECT_NEAR(Feet().y, 0.0f, 1e-4f);
}

TEST_F(FirstPersonRigTest, FacingAPointPutsItAtTheViewCentre) {
    const glm::vec3 target(-1.0f, 0.2f, 1.5f);
    Rig().Face(target);
    const engine::Transform& eye = world->activeScene().FindByPath("Player/Eye")->transform();
    EXPECT_GT(glm::dot(eye.forward(), glm::normalize(target - eye.position())), 0.9999f);
}

TEST_F(FirstPersonRigTest, SpaceAndEPressTheActionButton) {
    int presses = 0;
    world->activeScene().FindByPath("ActionButton")->GetComponent<engine::Button>()->SetHandler([&] { ++presses; });
    Hold({engine::KeyCode::Space}, 0.1f);
    EXPECT_EQ(presses, 1);  // once per key press, not per frame held
    Hold({engine::KeyCode::E}, 0.0f);
    EXPECT_EQ(presses, 2);
    engine::Time::timeScale = 0.0f;
    Hold({engine::KeyCode::Space}, 0.0f);
    engine::Time::timeScale = 1.0f;
    EXPECT_EQ(presses, 2);  // not while the game is paused
    world->activeScene().FindByPath("ActionButton")->SetActive(false);
    Hold({engine::KeyCode::Space}, 0.0f);
    EXPECT_EQ(presses, 2);  // a hidden button takes no press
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
