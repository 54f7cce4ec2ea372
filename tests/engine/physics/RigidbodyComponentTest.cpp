// A rigid body on an object, stepped by the frame's physics steps against a box collider floor.
#include <gtest/gtest.h>

#include "../core/TestWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace roomy_test {
namespace {

class RigidbodyComponentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->AddSubsystem(&physics);
        engine::GameObject* floor = world->activeScene().CreateObject("Floor");
        floor->transform().SetLocalScale({10, 1, 10});
        floor->transform().SetPosition({0, -0.5f, 0});  // top face at y = 0
        floor->AddComponent<engine::BoxCollider>();
        ball = world->activeScene().CreateObject("Crate");
        ball->transform().SetPosition({0, 3, 0});
        ball->AddComponent<engine::BoxCollider>();
        body = ball->AddComponent<engine::Rigidbody>();
    }
    void TearDown() override {
        world.reset();
        WorldTest::TearDown();
    }
    engine::PhysicsSystem physics;
    engine::GameObject* ball = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(RigidbodyComponentTest, ACrateDroppedOnTheFloorComesToRestOnItAndSleeps) {
    Frames(60);
    EXPECT_LT(ball->transform().position().y, 2.0f);  // it fell
    int frames = 0;
    while (!body->IsSleeping() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(body->IsSleeping()) << "still moving after 11 s";
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);  // resting on the top face
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    // Rays see the crate where it came to rest.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(&hit.gameObject(), ball);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
}

TEST_F(RigidbodyComponentTest, NoStepsWhilePausedAndFrozenAxesStayPut) {
    body->SetVelocity({2, 0, 0});
    engine::Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0, 3, 0));
    engine::Time::timeScale = 1.0f;
    body->SetEnabled(false);  // constraints apply when the body joins the world
    body->freezePositionX = true;
    body->SetEnabled(true);
    body->SetVelocity({2, 0, 0});
    Frames(30);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 1e-4f);
    EXPECT_LT(ball->transform().position().y, 3.0f);
}

}  // namespace
}  // namespace roomy_test
