/*
 * Drops, pushes, teleports and removes bodies in a RigidBodyWorld and compares the outcome with
 * values worked out by hand. A test trades a BodyDefinition for a BodyId, advances time with
 * Simulate or Step, then reads pose, velocity or sleep state back through the id. Time passes only
 * in those steps, so expected numbers follow from the step count. The fixture gives each test its
 * own world, and the table-driven motion tests build another for each row, so one row's bodies
 * cannot touch another's.
 */
#include "engine/physics/detail/RigidBodyWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace roomy_test {
using namespace engine;
using namespace engine::physics;
namespace {

constexpr float kStep = 0.02f;  // the engine's fixed physics step
const glm::mat4 kIdentity(1.0f);

glm::mat4 At(glm::vec3 position) { return glm::translate(kIdentity, position); }

void Simulate(RigidBodyWorld& world, float seconds) {
    // Rounds instead of truncating, because a float quotient can land just below the whole number
    // and lose a step. 6 seconds becomes 300 steps, 0.2 seconds becomes 10.
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) world.Step(kStep);
}

class RigidBodyWorldTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    // A 20 x 1 x 20 slab whose top is at y = 0, built from a unit box by scale.
    void AddFloor() {
        // The translation stands left of the scale, so the box is scaled first and the offset
        // stays in world units: y runs from -0.5 to 0.5 and is then lowered to -1 to 0.
        floor = world.AddStaticBox({0, 0, 0}, {1, 1, 1}, At({0, -0.5f, 0}) * glm::scale(kIdentity, {20, 1, 20}));
        ASSERT_FALSE(floor.IsNull());
    }

    BodyId Add(const BodyDefinition& definition) {
        const BodyId id = world.AddBody(definition);
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
        EXPECT_FALSE(id.IsNull());
        return id;
    }

    RigidBodyWorld world;
    BodyId floor;
};

// Bullet integrates velocity first, then position with the new velocity, so after
// n steps v = n g dt and the drop is g dt^2 n (n + 1) / 2.
TEST_F(RigidBodyWorldTest, AFallingBodyFollowsTheStepByStepFormula) {
    BodyDefinition definition;
    definition.objectToWorld = At({0, 10, 0});
    const BodyId body = Add(definition);
    const int steps = 50;
    Simulate(world, steps * kStep);
    const float g = -9.81f;
    // After 50 steps the speed is -9.81 and the height 10 - 9.81 * 0.0004 * 1275 = 4.997, where
    // the continuous g t^2 / 2 would give 5.095. Both expectations need a default definition
    // without linear damping.
    EXPECT_NEAR(world.Velocity(body)->y, g * kStep * steps, 1e-3f);
    EXPECT_NEAR(world.Pose(body)->position.y, 10.0f + g * kStep * kStep * steps * (steps + 1) / 2.0f, 1e-3f);
    EXPECT_FALSE(world.IsSleeping(body));
}

TEST_F(RigidBodyWorldTest, BodiesComeToRestOnTheFloorAndFallAsleep) {
    struct Case {
        const char* name;
        BodyShape shape;
        glm::vec3 center;
        glm::mat4 matrix;
        float restingY;  // of the object's origin
    };
    const Case cases[] = {
        {"unit box", BodyShape::Box, {0, 0, 0}, At({0, 2, 0}), 0.5f},
        {"sphere of radius 0.5", BodyShape::Sphere, {0, 0, 0}, At({2, 2, 0}), 0.5f},
        // The collider sits half a unit above the origin, so the origin rests on the floor.
        {"box with its collider above the origin", BodyShape::Box, {0, 0.5f, 0}, At({-2, 2, 0}), 0.0f},
        // Scaled to 0.5 high: rests a quarter up.
        {"flattened box", BodyShape::Box, {0, 0, 0}, At({0, 2, 3}) * glm::scale(kIdentity, {1, 0.5f, 1}), 0.25f},
    };
    for (const Case& c : cases) {
        RigidBodyWorld fresh;
        fresh.AddStaticBox({0, 0, 0}, {1, 1, 1}, At({0, -0.5f, 0}) * glm::scale(kIdentity, {20, 1, 20}));
        BodyDefinition definition;
        definition.shape = c.shape;
        definition.center = c.center;
        definition.objectToWorld = c.matrix;
        const BodyId body = fresh.AddBody(definition);
        ASSERT_FALSE(body.IsNull()) << c.name;
        // Falls of 1.5 to 2 units take well under a second. The remaining steps are there because
        // Bullet lets a body sleep only after it has stayed slow for a while.
        Simulate(fresh, 6.0f);
        // Bullet keeps shapes a few centimetres apart (collision margins).
        EXPECT_NEAR(fresh.Pose(body)->position.y, c.restingY, 0.05f) << c.name;
        EXPECT_LT(glm::length(*fresh.Velocity(body)), 0.01f) << c.name;
        EXPECT_TRUE(fresh.IsSleeping(body)) << c.name;
    }
}

TEST_F(RigidBodyWorldTest, ASleepingBodyWakesWhenGivenAVelocity) {
    AddFloor();
    BodyDefinition definition;
    definition.objectToWorld = At({0, 1, 0});
    const BodyId body = Add(definition);
    Simulate(world, 6.0f);
    ASSERT_TRUE(world.IsSleeping(body));
    const float restingY = world.Pose(body)->position.y;

    ASSERT_TRUE(world.SetVelocity(body, {0, 4, 0}));
    EXPECT_FALSE(world.IsSleeping(body));
    Simulate(world, 0.2f);
    // Ten steps at 4 units per second less gravity give a rise of 0.8 - 9.81 * 0.0004 * 55 = 0.58,
    // which clears 0.4.
    EXPECT_GT(world.Pose(body)->position.y, restingY + 0.4f);
}

TEST_F(RigidBodyWorldTest, LockedAxesDoNotMove) {
    struct Case {
        const char* name;
        glm::vec3 linearFactor, angularFactor;
        glm::vec3 velocity, angularVelocity;
        glm::vec3 expectedPosition;  // after one second, from (0, 5, 0)
        bool turns;
    };
    // 0.51 is 0.02^2 * 50 * 51 / 2, the stepwise counterpart of t^2 / 2 after one second. A zero
    // in linearFactor holds that axis against both the starting velocity and gravity, so the
    // height-locked row stays at 5 despite its upward speed of 3.
    const Case cases[] = {
        {"free", {1, 1, 1}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {1, 5 - 9.81f * 0.51f, 0}, false},
        {"height locked", {1, 0, 1}, {1, 1, 1}, {1, 3, 0}, {0, 0, 0}, {1, 5, 0}, false},
        {"only y free", {0, 1, 0}, {1, 1, 1}, {1, 0, 2}, {0, 0, 0}, {0, 5 - 9.81f * 0.51f, 0}, false},
        {"rotation locked", {1, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 3}, {0, 5, 0}, false},
        {"rotation free", {1, 0, 1}, {1, 1, 1}, {0, 0, 0}, {0, 0, 3}, {0, 5, 0}, true},
    };
    for (const Case& c : cases) {
        RigidBodyWorld fresh;
        BodyDefinition definition;
        definition.objectToWorld = At({0, 5, 0});
        definition.linearFactor = c.linearFactor;
        definition.angularFactor = c.angularFactor;
        definition.velocity = c.velocity;
        definition.angularVelocity = c.angularVelocity;
        // Damping would slow the spin; without it, 3 radians per second for one second turns the
        // body by 3 radians.
        definition.angularDamping = 0.0f;
        const BodyId body = fresh.AddBody(definition);
        ASSERT_FALSE(body.IsNull()) << c.name;
        Simulate(fresh, 1.0f);
        const BodyPose pose = *fresh.Pose(body);
        EXPECT_NEAR(pose.position.x, c.expectedPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(pose.position.y, c.expectedPosition.y, 2e-2f) << c.name;
        EXPECT_NEAR(pose.position.z, c.expectedPosition.z, 1e-3f) << c.name;
        const float turned = glm::angle(pose.rotation);
        if (c.turns) {
            EXPECT_NEAR(turned, 3.0f, 1e-2f) << c.name;
        } else {
            EXPECT_NEAR(turned, 0.0f, 1e-4f) << c.name;
        }
    }
}

TEST_F(RigidBodyWorldTest, ABodyWithoutGravityKeepsItsVelocity) {
    BodyDefinition floating;
    floating.useGravity = false;
    floating.velocity = {0, 0, 2};
    floating.objectToWorld = At({0, 5, 0});
    const BodyId drifting = Add(floating);
    BodyDefinition falling;
    // Ten units away, so the two bodies cannot meet; it shows that gravity still acts in this
    // world.
    falling.objectToWorld = At({10, 5, 0});
    const BodyId dropped = Add(falling);
    Simulate(world, 1.0f);
    const BodyPose pose = *world.Pose(drifting);
    EXPECT_NEAR(pose.position.y, 5.0f, 1e-4f);
    EXPECT_NEAR(pose.position.z, 2.0f, 1e-3f);
    EXPECT_LT(world.Pose(dropped)->position.y, 0.5f);
}

TEST_F(RigidBodyWorldTest, ABodyStopsAgainstARotatedWall) {
    // A wall turned 90 degrees about y: its long local x now runs along world z,
    // and its 1-unit thickness faces the body coming along +x. Near face at x = 2.5.
    world.AddStaticBox({0, 0, 0}, {10, 4, 1},
                       At({3, 0, 0}) * glm::rotate(kIdentity, glm::radians(90.0f), glm::vec3(0, 1, 0)));
    BodyDefinition definition;
    definition.useGravity = false;
    definition.velocity = {1, 0, 0};
    const BodyId body = Add(definition);
    // (Without gravity or friction Bullet's contact recovery sends the body back
    // off the wall slowly, so the test looks at how far it got.)
    float farthest = 0.0f;
    // At 1 unit per second the body would reach x = 3 in these 150 steps if nothing stopped it; it
    // meets the wall after about 100.
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        farthest = std::max(farthest, world.Pose(body)->position.x);
    }
    // The wall's near face at 2.5 less half the body's width of 1 leaves its center at 2.
    EXPECT_NEAR(farthest, 2.0f, 0.05f);
    EXPECT_LT(world.Velocity(body)->x, 0.0f);
}

TEST_F(RigidBodyWorldTest, ObjectToWorldKeepsTheScaleTheBodyWasAddedWith) {
    BodyDefinition definition;
    definition.useGravity = false;
    definition.objectToWorld = At({1, 2, 3}) * glm::scale(kIdentity, {2, 1, 0.5f});
    const BodyId body = Add(definition);
    world.Step(kStep);
    // A rigid pose has only position and rotation, so the world has to put the scale back into
    // this matrix. The length of each of the first three columns is the scale along one axis,
    // whatever the rotation.
    const glm::mat4 m = *world.ObjectToWorld(body);
    EXPECT_NEAR(glm::length(glm::vec3(m[0])), 2.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(m[1])), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(m[2])), 0.5f, 1e-5f);
    EXPECT_NEAR(m[3].x, 1.0f, 1e-5f);
    EXPECT_NEAR(m[3].z, 3.0f, 1e-5f);
}

TEST_F(RigidBodyWorldTest, SetPoseTeleportsABody) {
    BodyDefinition definition;
    definition.useGravity = false;
    const BodyId body = Add(definition);
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    ASSERT_TRUE(world.SetPose(body, {{4, 5, 6}, turned}));
    world.Step(kStep);
    const BodyPose pose = *world.Pose(body);
    EXPECT_NEAR(glm::length(pose.position - glm::vec3(4, 5, 6)), 0.0f, 1e-4f);
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // ignored; 1 means the rotations match.
    EXPECT_NEAR(std::abs(glm::dot(pose.rotation, turned)), 1.0f, 1e-5f);
}

TEST_F(RigidBodyWorldTest, RejectsBodiesItCannotSimulate) {
    struct Case {
        const char* name;
        float mass;
        glm::mat4 matrix;
    };
    glm::mat4 broken(1.0f);
    broken[3].x = NAN;
    const Case cases[] = {
        {"no mass", 0.0f, kIdentity},
        {"negative mass", -1.0f, kIdentity},
        {"matrix not finite", 1.0f, broken},
    };
    for (const Case& c : cases) {
        BodyDefinition definition;
        definition.mass = c.mass;
        definition.objectToWorld = c.matrix;
        const std::size_t since = Log::NextSequence();
        EXPECT_TRUE(world.AddBody(definition).IsNull()) << c.name;
        EXPECT_EQ(Log::CountErrors(since), 1u) << c.name;
    }
    EXPECT_TRUE(world.AddStaticBox({0, 0, 0}, {1, 1, 1}, broken).IsNull());
}

TEST_F(RigidBodyWorldTest, RemovedBodiesAreGoneAndTheirIdsStale) {
    AddFloor();
    BodyDefinition definition;
    definition.objectToWorld = At({0, 3, 0});
    const BodyId body = Add(definition);
    ASSERT_TRUE(world.Remove(body));
    // Each call on a removed id reports failure through its return value: an empty optional from
    // Pose, false from the others.
    EXPECT_FALSE(world.Contains(body));
    EXPECT_FALSE(world.Pose(body));
    EXPECT_FALSE(world.SetVelocity(body, {1, 0, 0}));
    EXPECT_FALSE(world.WakeUp(body));
    EXPECT_FALSE(world.Remove(body));

    const BodyId reused = Add(definition);
    // The freed slot is used again, so the index alone does not identify a body; the old id must
    // still miss the new one.
    EXPECT_EQ(reused.index, body.index);
    EXPECT_FALSE(world.Contains(body));

    // With the floor removed, a body falls through where it stood.
    ASSERT_TRUE(world.Remove(floor));
    // One second of free fall from y = 3 ends near -2; a body held by the floor would be at 0.5.
    Simulate(world, 1.0f);
    EXPECT_LT(world.Pose(reused)->position.y, -1.0f);
    EXPECT_FALSE(world.Velocity(floor)) << "obstacles have no velocity";
}

}  // namespace
}  // namespace roomy_test

namespace roomy_test {
using namespace engine;
using namespace engine::physics;
namespace {

// More resting contacts than the world's small contact pools hold: the rest come
// from the heap and every body still lands on the floor.
TEST_F(RigidBodyWorldTest, MoreContactsThanThePoolsHoldStillSettleEveryBody) {
    AddFloor();
    std::vector<BodyId> bodies;
    for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 18; ++j) {  // 324 crates, each touching the floor
            BodyDefinition d;
            d.size = {0.5f, 0.5f, 0.5f};
            // Crates half a unit wide stand one unit apart, from -9 to 8 on both axes, so they
            // touch neither each other nor the edge of the floor. Each starts 0.25 above the floor
            // and comes to rest with its center at 0.25.
            d.objectToWorld = At({-9.0f + i, 0.5f, -9.0f + j});
            bodies.push_back(Add(d));
        }
    }
    Simulate(world, 2.0f);
    for (BodyId id : bodies) {
        const auto pose = world.Pose(id);
        ASSERT_TRUE(pose.has_value());
        EXPECT_NEAR(pose->position.y, 0.25f, 0.02f);
    }
}

}  // namespace
}  // namespace roomy_test
