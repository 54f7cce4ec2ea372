// Transform: world placement through parents, re-parenting, Euler angles and sibling order.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "TestWorld.h"

namespace roomy_test {
namespace {

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    // The tolerance is absolute and applies to each component separately, not to the distance
    // between the points.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class TransformTest : public WorldTest {
protected:
    // Without a parent the object becomes a root of the active scene.
    engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
        return world->activeScene().CreateObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, WorldPlacementComposesParentTranslationRotationAndScale) {
    engine::Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});  // yaw left: local -Z (forward) turns to world -X
    parent.SetLocalScale({2, 2, 2});
    engine::Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 1, -1});
    // Scale comes first, then rotation, then translation: (0, 1, -1) doubles to (0, 2, -2), the
    // yaw turns that to (-2, 2, 0), and adding (10, 0, 0) gives (8, 2, 0).
    EXPECT_TRUE(Near(child.position(), {8, 2, 0}));
    EXPECT_TRUE(Near(child.forward(), {-1, 0, 0}));
    EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(child.InverseTransformPoint(child.position()), {0, 0, 0}));

    parent.SetLocalPosition({0, 0, 0});  // moving the parent moves the cached child
    EXPECT_TRUE(Near(child.position(), {-2, 2, 0}));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementUnlessAskedNotTo) {
    engine::Transform& a = Make("A");
    a.SetLocalPosition({5, 0, 0});
    a.SetLocalEulerAngles({0, 45, 0});
    engine::Transform& b = Make("B");
    b.SetLocalPosition({1, 2, 3});

    // By default the local values are recomputed so that the world position stays at (1, 2, 3). B
    // also leaves the list of roots, where only A remains.
    b.SetParent(&a);
    EXPECT_TRUE(Near(b.position(), {1, 2, 3}));
    EXPECT_EQ(a.childCount(), 1u);
    EXPECT_EQ(world->activeScene().rootTransforms().size(), 1u);

    // With false the local values are kept as they are. Without a parent they are the world
    // placement, so B jumps to what had been its offset from A.
    b.SetParent(nullptr, false);
    EXPECT_TRUE(Near(b.position(), b.localPosition()));
    // A transform as its own parent would make a cycle, so this is refused with an exception.
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
}

TEST_F(TransformTest, EulerAnglesRoundTripInTheZXYOrder) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 120, 0}, {0, 0, 45}, {20, 200, 10}, {350, 10, 5}};
    engine::Transform& t = Make("T");
    for (const glm::vec3& e : cases) {
        t.SetLocalEulerAngles(e);
        const glm::vec3 back = t.localEulerAngles();
        // Writes the angles just read back in, so the checks below compare the rotation they stand
        // for and not the numbers.
        t.SetLocalEulerAngles(back);
        // Same rotation, whatever equivalent angles come back.
        EXPECT_TRUE(
            Near(t.localRotation() * glm::vec3(0, 0, -1), engine::Transform::EulerToQuat(e) * glm::vec3(0, 0, -1)));
        // Forward alone would miss a roll about that axis; forward and up together fix the whole
        // rotation.
        EXPECT_TRUE(
            Near(t.localRotation() * glm::vec3(0, 1, 0), engine::Transform::EulerToQuat(e) * glm::vec3(0, 1, 0)));
    }
    // Far from gimbal lock a plain pitch has to come back as the same numbers, not merely as an
    // equal rotation.
    t.SetLocalEulerAngles({30, 0, 0});
    EXPECT_TRUE(Near(t.localEulerAngles(), {30, 0, 0}));
}

TEST(TransformEuler, QuaternionTurnsAsTheZThenXThenYMatrixDoes) {
    // Gimbal lock at pitch +-90, negative and past-a-turn angles, and tiny per-frame turns.
    const glm::vec3 cases[] = {{0, 0, 0},     {90, 0, 0},           {0, 90, 0},   {0, 0, 90},      {-90, 30, 0},
                               {90, 45, 60},  {20, 200, 10},        {350, 10, 5}, {-45, -135, 30}, {720, -400, 1000},
                               {0, 0.06f, 0}, {179.9f, 1, -179.9f}, {33, 66, 99}, {180, 180, 180}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << e.x << ", " << e.y << ", " << e.z << ")");
        const glm::quat q = engine::Transform::EulerToQuat(e);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        const glm::vec3 r = glm::radians(e);
        // The function multiplies Y * X * Z, and with column vectors the rightmost factor acts
        // first, so Z turns first, then X, then Y. Its arguments follow the order in the name,
        // hence r.y, r.x, r.z.
        const glm::mat3 expected(glm::eulerAngleYXZ(r.y, r.x, r.z));
        // Matrices are compared because q and -q are the same rotation, and a direct comparison of
        // quaternions would tell them apart.
        const glm::mat3 got = glm::mat3_cast(q);
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(Near(got[c], expected[c], 1e-5f)) << "column " << c;
    }
}

TEST_F(TransformTest, SiblingOrderAndChildAccess) {
    engine::Transform& panel = Make("Panel");
    engine::Transform& lock = Make("Lock", &panel);
    engine::Transform& label = Make("Label", &panel);
    EXPECT_EQ(&panel.GetChild(0), &lock);
    // Moving Lock from index 0 to the end shifts Label down to 0 and leaves Lock at 1.
    lock.SetAsLastSibling();
    EXPECT_EQ(&panel.GetChild(0), &label);
    EXPECT_EQ(&panel.GetChild(1), &lock);
    EXPECT_EQ(lock.GetSiblingIndex(), 1u);
    lock.SetAsFirstSibling();
    EXPECT_EQ(&panel.GetChild(0), &lock);
    // With two children, 2 is the first index out of range. A bad index throws, whereas an unknown
    // name in Find gives null.
    EXPECT_THROW(panel.GetChild(2), std::out_of_range);
    EXPECT_EQ(panel.Find("Label"), &label);
    EXPECT_EQ(panel.Find("Nope"), nullptr);
}

}  // namespace
}  // namespace roomy_test
