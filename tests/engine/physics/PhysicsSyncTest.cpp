// Ray casts see colliders where their objects are now, however they were moved,
// without a physics step in between, and honour layer changes.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../core/TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsSystem.h"

namespace roomy_test {
namespace {

// Sets up a box collider on a child object under a holder, so that moves can come from the object,
// its parent or both. Rays go through the public Physics::Raycast and are answered with the object
// hit.
class PhysicsSyncTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The world is given the address of a member of this fixture, so it must be gone before
        // that member is.
        world->AddSubsystem(&physics);
        NoPhysicsSteps();  // every sync below comes from the ray casts themselves
        holder = world->activeScene().CreateObject("Holder");
        box = world->activeScene().CreateObject("Box");
        box->transform().SetParent(&holder->transform());
        box->AddComponent<engine::BoxCollider>();
    }
    void TearDown() override {
        // Members of a derived class are destroyed before those of its base, so the world is
        // dropped here while `physics` still exists.
        world.reset();
        WorldTest::TearDown();
    }
    // Where a ray straight down the Y axis at (x, z) meets the box's top, or nothing.
    engine::GameObject* HitDownAt(float x, float z, float* top = nullptr) {
        // The ray starts at y = 10, so colliders must stay below that. `top` is written only on a
        // hit and keeps the caller's value otherwise.
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(glm::vec3(x, 10, z), glm::vec3(0, -1, 0), hit)) return nullptr;
        if (top) *top = hit.point.y;
        return &hit.gameObject();
    }
    engine::PhysicsSystem physics;
    engine::GameObject* holder = nullptr;
    engine::GameObject* box = nullptr;
};

TEST_F(PhysicsSyncTest, RaysFollowEveryKindOfMoveWithoutAStep) {
    struct Case {
        std::string name;
        std::function<void(engine::GameObject& holder, engine::GameObject& box)> move;
        glm::vec3 expectedCenter;
        float expectedTop;
    };
    // The expected top is the centre's y plus half the scaled height: 0 + 4 / 2 = 2 when scaled
    // up, 1 + 0.5 = 1.5 in the last row. There the box has no parent, so the holder's (5, 0, 5)
    // adds nothing.
    const Case cases[] = {
        {"the object itself",
         [](auto&, auto& b) {
             b.transform().SetLocalPosition({4, 0, 0});
         },
         {4, 0, 0},
         0.5f},
        {"its parent",
         [](auto& h, auto&) {
             h.transform().SetPosition({0, 0, -6});
         },
         {0, 0, -6},
         0.5f},
        {"parent moved then child moved while still dirty",
         [](auto& h, auto& b) {
             h.transform().SetPosition({2, 0, 0});
             b.transform().SetLocalPosition({0, 0, 3});
         },
         {2, 0, 3},
         0.5f},
        {"scaled up",
         [](auto&, auto& b) {
             b.transform().SetLocalScale({1, 4, 1});
         },
         {0, 0, 0},
         2.0f},
        {"re-parented to the root in place, then moved",
         [](auto& h, auto& b) {
             h.transform().SetPosition({5, 0, 5});
             b.transform().SetParent(nullptr, false);
             b.transform().SetLocalPosition({-3, 1, 0});
         },
         {-3, 1, 0},
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back whatever the previous row changed, including the parent, so the rows do not
        // depend on their order.
        holder->transform().SetPosition({0, 0, 0});
        box->transform().SetParent(&holder->transform(), false);
        box->transform().SetLocalPosition({0, 0, 0});
        box->transform().SetLocalScale({1, 1, 1});
        ASSERT_EQ(HitDownAt(0, 0), box);  // synced at the start place first

        c.move(*holder, *box);
        float top = 0;
        EXPECT_EQ(HitDownAt(c.expectedCenter.x, c.expectedCenter.z, &top), box);
        EXPECT_NEAR(top, c.expectedTop, 1e-4f);
        // The old place can be checked only if the box has left it. The scaled row stays over the
        // origin and is skipped.
        if (glm::length(glm::vec2(c.expectedCenter.x, c.expectedCenter.z)) > 1.0f) {
            EXPECT_EQ(HitDownAt(0, 0), nullptr) << "still hit at the old place";
        }
    }
}

TEST_F(PhysicsSyncTest, AMoveAwayAndBackBetweenRaysLeavesTheShapeWhereItIs) {
    // The first ray brings the shape up to date, so the two moves below start from a known place.
    ASSERT_EQ(HitDownAt(0, 0), box);
    box->transform().SetLocalPosition({9, 0, 0});
    box->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(HitDownAt(0, 0), box);
    EXPECT_EQ(HitDownAt(9, 0), nullptr);
}

TEST_F(PhysicsSyncTest, ALayerChangeOutOfTheMaskAppliesAtOnceAndIntoItFromTheNextStep) {
    ASSERT_EQ(HitDownAt(0, 0), box);
    box->layer = static_cast<int>(engine::physics::kIgnoreRaycastLayer);
    EXPECT_EQ(HitDownAt(0, 0), nullptr) << "hit on the ignored layer";
    engine::RaycastHit hit;
    // Asking for the ignored layer alone still finds the box, so the miss above came from
    // filtering and not from a lost shape.
    EXPECT_TRUE(engine::Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), hit, 100.0f,
                                         1 << engine::physics::kIgnoreRaycastLayer));
    box->layer = 0;
    // SetUp had turned physics steps off. A step length is set again here, so that the frame below
    // can run one before the box is expected under the default mask.
    engine::Time::fixedDeltaTime = 1.0f / 60.0f;
    Frames(1);
    EXPECT_EQ(HitDownAt(0, 0), box);
}

}  // namespace
}  // namespace roomy_test
