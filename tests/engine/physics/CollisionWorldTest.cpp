/*
 * Checks ray casts against boxes, spheres and triangle meshes, mostly with tables of rays whose
 * hits were worked out by hand. A shape is registered with the address of a tag, and a ray cast
 * hands that address back, so comparing pointers tells which shape was struck. Tests about
 * changing shapes work on the fixture's own world, moving, disabling, relayering or removing them
 * between rays. Tests whose rows each need a different setup build a local world per row, so no
 * shape from an earlier row can be in the way.
 */
#include "engine/physics/detail/CollisionWorld.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace roomy_test {
using namespace engine;
using namespace engine::physics;
namespace {

const glm::mat4 kIdentity(1.0f);
// Absolute, not relative. Near 10, where many hits lie, neighbouring floats are about 1e-6 apart,
// so this leaves room for roughly ten steps of rounding; cases placed much farther out would need
// a wider one.
constexpr float kTolerance = 1e-5f;

// The helpers are combined as At * RotateY * Scale. The rightmost factor acts first, so a shape is
// scaled and turned about its own origin before it is moved; another order would shift or shear
// it.
glm::mat4 At(glm::vec3 position) { return glm::translate(kIdentity, position); }

glm::mat4 RotateY(float degrees) { return glm::rotate(kIdentity, glm::radians(degrees), glm::vec3(0, 1, 0)); }

glm::mat4 Scale(glm::vec3 s) { return glm::scale(kIdentity, s); }

// Uses EXPECT rather than ASSERT, so a wrong vector reports each bad component. `what` carries the
// table row's name into the message.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Distinct addresses to hand out as user pointers.
struct Tags {
    // The values are not read, only the addresses matter. As members of one object they are
    // distinct, and a table can name one through a pointer to member.
    int near = 0, middle = 0, far = 0, other = 0;
};

// GoogleTest constructs a new fixture for each test, so the world starts empty and ids from one
// test mean nothing in another.
class CollisionWorldTest : public ::testing::Test {
protected:
    // Some tests provoke errors on purpose and count them with Log::CountErrors, which works with
    // the echo off. The switch is shared by the whole process, so TearDown turns it on again.
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    CollisionWorld world;
    Tags tags;

    // Unit boxes centred on the +z axis at 5, 10 and 15: faces toward the origin at
    // 4.5, 9.5 and 14.5.
    void AddRowOfBoxes(uint32_t nearLayer = 0) {
        // Only this box takes the layer argument; the other two stay on layer 0. ASSERT macros
        // compile only in functions returning void, so the ids go out through members.
        nearId = world.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 0, 5}), nearLayer, &tags.near);
        middleId = world.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 0, 10}), 0, &tags.middle);
        farId = world.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 0, 15}), 0, &tags.far);
        ASSERT_FALSE(nearId.IsNull());
        ASSERT_FALSE(middleId.IsNull());
        ASSERT_FALSE(farId.IsNull());
    }

    // Reduces a ray cast to the tag it struck. Null can stand for a miss only because the shapes
    // in these tests are registered with a non-null tag.
    void* HitUser(glm::vec3 origin, glm::vec3 direction, float maxDistance = 100.0f,
                  uint32_t mask = kDefaultRaycastMask) const {
        const std::optional<RayHit> hit = world.Raycast(origin, direction, maxDistance, mask);
        return hit ? hit->user : nullptr;
    }

    ShapeId nearId, middleId, farId;
};

TEST_F(CollisionWorldTest, ReportsTheNearestBoxAlongTheRay) {
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        // A pointer to member keeps the table independent of the fixture object;
        // `tags.*c.expected` turns it into the address to compare.
        int Tags::*expected;
        float distance;
        glm::vec3 normal;
    };
    // Distances are in world units, not multiples of the direction: {0, 0, 8} still gives 4.5.
    // From z = 30 backward the far box's back face is at 15.5, giving 14.5; from y = 6 down, the
    // top at 0.5 gives 5.5.
    const Case cases[] = {
        {"from the origin forward", {0, 0, 0}, {0, 0, 1}, &Tags::near, 4.5f, {0, 0, -1}},
        {"from far behind, backward", {0, 0, 30}, {0, 0, -1}, &Tags::far, 14.5f, {0, 0, 1}},
        {"from between the first two", {0, 0, 7}, {0, 0, 1}, &Tags::middle, 2.5f, {0, 0, -1}},
        {"direction not normalised", {0, 0, 0}, {0, 0, 8}, &Tags::near, 4.5f, {0, 0, -1}},
        {"down onto the middle one", {0.2f, 6, 10}, {0, -3, 0}, &Tags::middle, 5.5f, {0, 1, 0}},
    };
    AddRowOfBoxes();
    for (const Case& c : cases) {
        const std::optional<RayHit> hit = world.Raycast(c.origin, c.direction, 100.0f);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->user, &(tags.*c.expected)) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.name;
        ExpectNear(hit->normal, c.normal, c.name);
        // Rebuilds the point from the normalised direction, so point and distance must agree even
        // where the row's direction is not a unit vector.
        ExpectNear(hit->point, c.origin + glm::normalize(c.direction) * c.distance, c.name);
    }
}

TEST_F(CollisionWorldTest, TheHitShapeIdNamesTheShapeThatWasHit) {
    AddRowOfBoxes();
    // Starts at z = 12, past the first two boxes, so only the far one lies ahead.
    const std::optional<RayHit> hit = world.Raycast({0, 0, 12}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, farId);
}

// Each shape kind has its surface 4 units from the origin along +z (the quad is
// shifted so the ray meets the inside of a triangle, not the shared diagonal).
TEST_F(CollisionWorldTest, AHitExactlyAtMaxDistanceCountsAndOneJustBeyondDoesNot) {
    struct Case {
        const char* name;
        float maxDistance;
        bool hits;
    };
    // The limit is inclusive. 3.999 is short of the surface by far more than float rounding at 4,
    // so that row cannot pass or fail by rounding alone.
    const Case cases[] = {
        {"well within", 10.0f, true},
        {"exactly at", 4.0f, true},
        {"just short of the surface", 3.999f, false},
        {"unlimited", INFINITY, true},
    };
    const std::vector<glm::vec3> quad = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // The triangles share the diagonal x = y. With the quad moved by (-0.3, 0.2) the ray crosses
    // it at local (0.3, -0.2), where x > y, which is inside the first triangle.
    const std::vector<uint32_t> twoTriangles = {0, 1, 2, 0, 2, 3};
    const char* kinds[] = {"box", "sphere", "mesh"};
    for (const char* kind : kinds) {
        CollisionWorld single;
        const std::string k = kind;
        // Three ways to reach z = 4: a box of size 2 has half depth 1, so 5 - 1; a sphere of
        // radius 1, also 5 - 1; and a flat mesh placed at 4 itself.
        const ShapeId id = k == "box"      ? single.AddBox({0, 0, 0}, {2, 2, 2}, At({0, 0, 5}), 0, &tags.near)
                           : k == "sphere" ? single.AddSphere({0, 0, 0}, 1.0f, At({0, 0, 5}), 0, &tags.near)
                                           : single.AddMesh(quad, twoTriangles, At({-0.3f, 0.2f, 4}), 0, &tags.near);
        ASSERT_FALSE(id.IsNull()) << kind;
        for (const Case& c : cases) {
            const std::optional<RayHit> hit = single.Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance);
            EXPECT_EQ(hit.has_value(), c.hits) << kind << ", " << c.name;
            // EXPECT above lets the loop go on after a mismatch, so the hit must be tested before
            // it is read.
            if (hit) {
                EXPECT_NEAR(hit->distance, 4.0f, kTolerance) << kind << ", " << c.name;
            }
        }
    }
}

TEST_F(CollisionWorldTest, ADisabledShapeIsNeverHitUntilEnabledAgain) {
    AddRowOfBoxes();
    ASSERT_TRUE(world.SetEnabled(nearId, false));
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), &tags.middle);
    // Without the disabling, this ray would meet the near box's back face at z = 5.5. Nothing else
    // lies in that direction, so the answer is null and not another tag.
    EXPECT_EQ(HitUser({0, 0, 7}, {0, 0, -1}), nullptr) << "hit from behind";

    // Moved while disabled: comes back where it was moved to.
    ASSERT_TRUE(world.SetTransform(nearId, At({0, 0, 12})));
    ASSERT_TRUE(world.SetEnabled(nearId, true));
    // At z = 12 the box spans 11.5 to 12.5, between the middle and far boxes. The next ray, from
    // the origin, reaches the middle box and so shows that the old place at z = 5 is empty.
    EXPECT_EQ(HitUser({0, 0, 11}, {0, 0, 1}), &tags.near);
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), &tags.middle);
    // Switching a shape off and on neither drops it nor adds a second one.
    EXPECT_EQ(world.ShapeCount(), 3u);
}

TEST_F(CollisionWorldTest, LayerMasksDecideWhichShapesARayCanHit) {
    struct Case {
        const char* name;
        uint32_t nearLayer;
        uint32_t mask;
        int Tags::*expected;
    };
    // Bit n of the mask admits layer n. The middle box stays on layer 0, so a row expecting it
    // needs bit 0 set and the near box's bit clear. Layer 31 uses the top bit, which is why the
    // shifts are on unsigned values.
    const Case cases[] = {
        {"default layer, default mask", 0, kDefaultRaycastMask, &Tags::near},
        {"ignore-ray-cast layer, default mask", kIgnoreRaycastLayer, kDefaultRaycastMask, &Tags::middle},
        {"ignore-ray-cast layer, asked for by name", kIgnoreRaycastLayer, 1u << kIgnoreRaycastLayer, &Tags::near},
        {"layer 5 masked out", 5, ~(1u << 5), &Tags::middle},
        {"layer 5 only", 5, 1u << 5, &Tags::near},
        {"highest layer, all layers", 31, kAllLayersMask, &Tags::near},
        {"highest layer, default mask", 31, kDefaultRaycastMask, &Tags::near},
        {"only layer 0 wanted, near on 31", 31, 1u, &Tags::middle},
    };
    for (const Case& c : cases) {
        CollisionWorld fresh;
        const ShapeId id = fresh.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 0, 5}), c.nearLayer, &tags.near);
        fresh.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 0, 10}), 0, &tags.middle);
        const std::optional<RayHit> hit = fresh.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask);
        // Each row's mask admits at least one of the two boxes, so a miss is a failure in every
        // row.
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->user, &(tags.*c.expected)) << c.name;
        ASSERT_FALSE(id.IsNull());
    }
}

TEST_F(CollisionWorldTest, SetLayerMovesAShapeIntoAndOutOfTheIgnoredLayer) {
    AddRowOfBoxes();
    // The next ray must already honour the new layer; nothing is called in between to apply it.
    ASSERT_TRUE(world.SetLayer(nearId, kIgnoreRaycastLayer));
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), &tags.middle);
    ASSERT_TRUE(world.SetLayer(nearId, 0));
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), &tags.near);
}

TEST_F(CollisionWorldTest, RejectsLayersOutsideZeroToThirtyOne) {
    // Marks the present place in the log, so the count below covers only errors raised from here
    // on.
    const std::size_t since = Log::NextSequence();
    EXPECT_TRUE(world.AddBox({0, 0, 0}, {1, 1, 1}, kIdentity, 32, &tags.near).IsNull());
    EXPECT_TRUE(world.AddSphere({0, 0, 0}, 1.0f, kIdentity, 40, &tags.near).IsNull());
    // One error for each refused shape: the box on layer 32 and the sphere on layer 40.
    EXPECT_EQ(Log::CountErrors(since), 2u);
    EXPECT_EQ(world.ShapeCount(), 0u);

    const ShapeId id = world.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 0, 5}), 3, &tags.near);
    EXPECT_FALSE(world.SetLayer(id, 32));
    // The mask admits layer 3 alone, so the box is found only if the refused change left its layer
    // as it was.
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << 3), &tags.near) << "layer kept after a rejected change";
}

// Unit box (size 1) under hand-built matrices. The ray runs along +z from
// (x, 0, 0); expected values worked out on paper.
TEST_F(CollisionWorldTest, RotatedAndScaledBoxesAreHitWhereTheirSurfaceIs) {
    // Sine and cosine of 45 degrees. The ray enters a turned box at the later of its two slab
    // entries. Relative to z = 10 these are -1.414 (local x) and -0.707 (local z) on axis, so
    // local z decides. At x = 0.8 they are -0.614 and -1.507, so local x decides and the distance
    // is about 9.386.
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* name;
        glm::vec3 center;
        glm::mat4 matrix;
        float x;
        bool hits;
        float distance;
        glm::vec3 normal;
    };
    // Near misses are paired with near hits: a box 3 wide reaches x = 1.5, so 1.4 hits and 1.6
    // does not. With the centre shifted to x = 3 it spans 1.5 to 4.5, which leaves x = 0 clear.
    const Case cases[] = {
        // Turned 45 degrees about y with local x stretched to 2: local z (half 0.5) now
        // points along (s, 0, s), so the ray meets its -z face at 10 - 0.5 / s.
        {"45 degrees, stretched x, on axis",
         {0, 0, 0},
         At({0, 0, 10}) * RotateY(45) * Scale({2, 1, 1}),
         0.0f,
         true,
         10.0f - 0.5f / s,
         {-s, 0, -s}},
        // Same box, the ray passing 0.8 to the right: it now enters through the long
        // face whose normal is +local x, (s, 0, -s), at 10 + 0.8 - 1 / s.
        {"45 degrees, stretched x, off axis",
         {0, 0, 0},
         At({0, 0, 10}) * RotateY(45) * Scale({2, 1, 1}),
         0.8f,
         true,
         10.0f + 0.8f - 1.0f / s,
         {s, 0, -s}},
        // Turned 90 degrees about y with local z stretched to 3: the box is 3 wide in
        // world x and 1 deep in world z.
        {"90 degrees, stretched z, inside the width",
         {0, 0, 0},
         At({0, 0, 10}) * RotateY(90) * Scale({1, 1, 3}),
         1.4f,
         true,
         9.5f,
         {0, 0, -1}},
        {"90 degrees, stretched z, past the width",
         {0, 0, 0},
         At({0, 0, 10}) * RotateY(90) * Scale({1, 1, 3}),
         1.6f,
         false,
         0,
         {}},
        // A collider centre of local z = 1 lands at world x = +3 under that matrix.
        {"offset centre, inside",
         {0, 0, 1},
         At({0, 0, 10}) * RotateY(90) * Scale({1, 1, 3}),
         3.0f,
         true,
         9.5f,
         {0, 0, -1}},
        {"offset centre, where the box would be without it",
         {0, 0, 1},
         At({0, 0, 10}) * RotateY(90) * Scale({1, 1, 3}),
         0.0f,
         false,
         0,
         {}},
        // Flattened to nothing along z: still a face to hit.
        {"zero thickness", {0, 0, 0}, At({0, 0, 10}) * Scale({1, 1, 0}), 0.2f, true, 10.0f, {0, 0, -1}},
        // Mirrored along x: same box, same answer.
        {"mirrored", {0, 0, 0}, At({0, 0, 10}) * Scale({-2, 1, 1}), 0.9f, true, 9.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        CollisionWorld fresh;
        ASSERT_FALSE(fresh.AddBox(c.center, {1, 1, 1}, c.matrix, 0, &tags.near).IsNull()) << c.name;
        const std::optional<RayHit> hit = fresh.Raycast({c.x, 0, 0}, {0, 0, 1}, 100.0f);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        // The check above has passed, so no hit here means none was expected. The row's distance
        // and normal are then placeholders and must not be compared.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.name;
        // The ray starts at z = 0 and runs along +z, so the distance is also the z of the hit
        // point.
        ExpectNear(hit->point, {c.x, 0, c.distance}, c.name);
        ExpectNear(hit->normal, c.normal, c.name);
    }
}

TEST_F(CollisionWorldTest, ARayStartingInsideABoxIgnoresItAndFindsWhatIsAhead) {
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        int Tags::*expected;  // nullptr: no hit
        float distance;
    };
    // Only entering a box counts, so the exit face is ignored when the ray starts inside. From z =
    // 5 the next entry is at 9.5, a distance of 4.5. The value 4.5 is exact in binary, so the last
    // two origins lie precisely on the face, and the direction alone decides between a hit at 0
    // and none.
    const Case cases[] = {
        {"from the centre of the near box", {0, 0, 5}, {0, 0, 1}, &Tags::middle, 4.5f},
        {"from inside the near box, sideways", {0.2f, 0, 5}, {1, 0, 0}, nullptr, 0},
        {"from inside the far box, outward", {0, 0, 15}, {0, 0, 1}, nullptr, 0},
        {"on the near face, heading in", {0, 0, 4.5f}, {0, 0, 1}, &Tags::near, 0.0f},
        {"on the near face, heading out", {0, 0, 4.5f}, {0, 0, -1}, nullptr, 0},
    };
    AddRowOfBoxes();
    for (const Case& c : cases) {
        const std::optional<RayHit> hit = world.Raycast(c.origin, c.direction, 100.0f);
        // A null member pointer differs from every real one, even &Tags::near, which is the first
        // member at offset 0.
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->user, &(tags.*c.expected)) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.name;
    }
}

TEST_F(CollisionWorldTest, ARayStartingInsideASphereIgnoresIt) {
    // The sphere spans z = 3 to 7 and the ray starts at its centre. It must pass the inner surface
    // at 7 and go on to the box at 9.5.
    world.AddSphere({0, 0, 0}, 2.0f, At({0, 0, 5}), 0, &tags.near);
    world.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 0, 10}), 0, &tags.middle);
    EXPECT_EQ(HitUser({0, 0, 5}, {0, 0, 1}), &tags.middle);
    // Upward there is only the sphere's own surface at y = 2, met from the inside.
    EXPECT_EQ(HitUser({0, 0, 5}, {0, 1, 0}), nullptr);
}

TEST_F(CollisionWorldTest, ADegenerateRayHitsNothing) {
    // The row of boxes gives a wrongly accepted ray something to hit, so these misses are not due
    // to an empty world.
    AddRowOfBoxes();
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
    };
    // The second row starts on the face where a forward ray would hit at distance 0, so a zero
    // direction must not count as already touching.
    const Case cases[] = {
        {"zero direction in front of a box", {0, 0, 0}, {0, 0, 0}, 100.0f},
        {"zero direction on a face", {0, 0, 4.5f}, {0, 0, 0}, 100.0f},
        {"not-a-number direction", {0, 0, 0}, {0, 0, NAN}, 100.0f},
        {"infinite origin", {0, 0, -INFINITY}, {0, 0, 1}, 100.0f},
        {"negative max distance", {0, 0, 0}, {0, 0, 1}, -1.0f},
        {"not-a-number max distance", {0, 0, 0}, {0, 0, 1}, NAN},
    };
    for (const Case& c : cases) EXPECT_FALSE(world.Raycast(c.origin, c.direction, c.maxDistance)) << c.name;
    // Squaring 1e30 overflows a float, so a plain length would come out infinite. The direction
    // must still be normalised and reach the near box.
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1e30f}, 100.0f)) << "a huge direction is still a direction";
}

TEST_F(CollisionWorldTest, SpheresAreHitOnTheirSurface) {
    struct Case {
        const char* name;
        glm::mat4 matrix;
        float radius;
        glm::vec3 origin;
        bool hits;
        glm::vec3 point;
    };
    const float r3 = std::sqrt(3.0f);
    // Under uneven scale the shape stays a sphere: the scaled row is expected at 10 - 3 = 7,
    // although the z scale of 0.5 alone would put the surface at 9.5. The passing ray at 2.1
    // clears the radius of 2.
    const Case cases[] = {
        {"head on", At({0, 0, 10}), 2.0f, {0, 0, 0}, true, {0, 0, 8}},
        // Off centre by half the radius: the surface is sqrt(3) in front of the centre.
        {"off centre", At({0, 0, 10}), 2.0f, {1, 0, 0}, true, {1, 0, 10 - r3}},
        {"passing by", At({0, 0, 10}), 2.0f, {2.1f, 0, 0}, false, {}},
        // Radius 1 scaled by the largest axis scale (3).
        {"scaled", At({0, 0, 10}) * Scale({1, 3, 0.5f}), 1.0f, {0, 0, 0}, true, {0, 0, 7}},
    };
    for (const Case& c : cases) {
        CollisionWorld fresh;
        fresh.AddSphere({0, 0, 0}, c.radius, c.matrix, 0, &tags.near);
        const std::optional<RayHit> hit = fresh.Raycast(c.origin, {0, 0, 1}, 100.0f);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (!hit) continue;
        ExpectNear(hit->point, c.point, c.name);
        // The fourth column holds the translation. It is the sphere's centre only because the
        // shape was added with a local centre of zero.
        const glm::vec3 center(c.matrix[3]);
        ExpectNear(hit->normal, glm::normalize(c.point - center), c.name);
        EXPECT_NEAR(hit->distance, glm::length(c.point - c.origin), kTolerance) << c.name;
    }
}

// A 2 x 2 floor quad (two triangles) at y = 0 in object space.
const std::vector<glm::vec3> kQuad = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
// Splits the quad along x = z. By the order of its corners each triangle's cross product points to
// -y, yet a hit from above is expected to report +y, so the normal must be turned against the ray
// and not taken from the winding.
const std::vector<uint32_t> kQuadIndices = {0, 1, 2, 0, 2, 3};

TEST_F(CollisionWorldTest, AMeshFloorIsHitFromEitherSide) {
    struct Case {
        const char* name;
        glm::mat4 matrix;
        glm::vec3 origin, direction;
        bool hits;
        glm::vec3 point, normal;
    };
    // The ray from below crosses at (0.3, 0.3), exactly on the shared diagonal, and must not slip
    // between the triangles. A ray running within the quad's own plane counts as a miss. In the
    // scaled row, 4.5 is local 0.9, inside the edge at 1.
    const Case cases[] = {
        {"from above, first triangle", kIdentity, {0.5f, 3, -0.2f}, {0, -1, 0}, true, {0.5f, 0, -0.2f}, {0, 1, 0}},
        {"from above, second triangle", kIdentity, {-0.5f, 3, 0.2f}, {0, -1, 0}, true, {-0.5f, 0, 0.2f}, {0, 1, 0}},
        {"from below", kIdentity, {0.3f, -2, 0.3f}, {0, 1, 0}, true, {0.3f, 0, 0.3f}, {0, -1, 0}},
        {"slanted", kIdentity, {0, 2, 0}, {0.5f, -2, 0}, true, {0.5f, 0, 0}, {0, 1, 0}},
        {"beside the quad", kIdentity, {1.5f, 3, 0}, {0, -1, 0}, false, {}, {}},
        {"parallel to it", kIdentity, {-3, 0, 0}, {1, 0, 0}, false, {}, {}},
        // Scaled by 5 in x and z and lifted to y = 1: a 10 x 10 floor.
        {"scaled and moved",
         At({0, 1, 0}) * Scale({5, 1, 5}),
         {4.5f, 3, -4.5f},
         {0, -1, 0},
         true,
         {4.5f, 1, -4.5f},
         {0, 1, 0}},
        // Turned up into a wall facing -z at z = 2 (rotate 90 degrees about x).
        {"stood up as a wall",
         At({0, 0, 2}) * glm::rotate(kIdentity, glm::radians(90.0f), glm::vec3(1, 0, 0)),
         {0.5f, 0.5f, -3},
         {0, 0, 1},
         true,
         {0.5f, 0.5f, 2},
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        CollisionWorld fresh;
        ASSERT_FALSE(fresh.AddMesh(kQuad, kQuadIndices, c.matrix, 0, &tags.near).IsNull()) << c.name;
        const std::optional<RayHit> hit = fresh.Raycast(c.origin, c.direction, 100.0f);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (!hit) continue;
        ExpectNear(hit->point, c.point, c.name);
        ExpectNear(hit->normal, c.normal, c.name);
        // Measured between world points, so a distance left in the mesh's scaled object space
        // would fail in the 5 times scaled row.
        EXPECT_NEAR(hit->distance, glm::length(c.point - c.origin), kTolerance) << c.name;
    }
}

TEST_F(CollisionWorldTest, AMeshAndABoxOnTheSameRayGiveTheNearerOne) {
    // The floor becomes 20 x 20 at y = 0. The box above it has its top at y = 1.5 and is only 1
    // wide, so the ray at x = 3 passes beside it.
    world.AddMesh(kQuad, kQuadIndices, Scale({10, 1, 10}), 0, &tags.far);
    const ShapeId box = world.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 1, 0}), 0, &tags.near);
    EXPECT_EQ(HitUser({0, 5, 0}, {0, -1, 0}), &tags.near);
    EXPECT_EQ(HitUser({3, 5, 0}, {0, -1, 0}), &tags.far);
    world.SetEnabled(box, false);
    // The same ray that met the box now reaches the floor, so the mesh had been there behind it
    // all along.
    EXPECT_EQ(HitUser({0, 5, 0}, {0, -1, 0}), &tags.far);
}

TEST_F(CollisionWorldTest, RejectsMeshesThatCannotBeBuilt) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> vertices;
        std::vector<uint32_t> indices;
    };
    // Each row has a single defect. The quad has four vertices, so 3 is the last valid index and 4
    // the first invalid one.
    const Case cases[] = {
        {"no triangles", kQuad, {}},
        {"indices not in threes", kQuad, {0, 1, 2, 3}},
        {"index past the vertices", kQuad, {0, 1, 4}},
        {"vertex not finite", {{0, 0, 0}, {1, 0, 0}, {0, NAN, 1}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Taken anew for each row, so the single error expected below belongs to that row.
        const std::size_t since = Log::NextSequence();
        EXPECT_TRUE(world.AddMesh(c.vertices, c.indices, kIdentity, 0, &tags.near).IsNull()) << c.name;
        EXPECT_EQ(Log::CountErrors(since), 1u) << c.name;
    }
    // A refused mesh must leave nothing behind in the world.
    EXPECT_EQ(world.ShapeCount(), 0u);
}

TEST_F(CollisionWorldTest, SetTransformMovesAShapeOutOfTheRaysWay) {
    AddRowOfBoxes();
    ASSERT_TRUE(world.SetTransform(nearId, At({3, 0, 5})));
    // At x = 3 the box spans 2.5 to 3.5, clear of the axis.
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), &tags.middle);
    EXPECT_EQ(HitUser({3, 0, 0}, {0, 0, 1}), &tags.near);

    // A new scale takes effect too: stretched 8 wide it covers the axis again.
    ASSERT_TRUE(world.SetTransform(nearId, At({3, 0, 5}) * Scale({8, 1, 1})));
    // The box now spans x = -1 to 7. Its z scale is still 1, so the front face stays at 4.5.
    const std::optional<RayHit> hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, &tags.near);
    EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
}

TEST_F(CollisionWorldTest, SetTransformMovesSpheresAndMeshes) {
    const ShapeId sphere = world.AddSphere({0, 0, 0}, 1.0f, At({0, 0, 5}), 0, &tags.near);
    const ShapeId mesh = world.AddMesh(kQuad, kQuadIndices, kIdentity, 0, &tags.far);
    ASSERT_TRUE(world.SetTransform(sphere, At({10, 0, 5})));
    ASSERT_TRUE(world.SetTransform(mesh, At({0, -4, 0})));
    // The sphere's old place at z = 5 must be empty before the new one is tried.
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), nullptr);
    EXPECT_EQ(HitUser({10, 0, 0}, {0, 0, 1}), &tags.near);
    // The floor went from y = 0 to -4, so a ray down from the origin travels exactly 4.
    const std::optional<RayHit> floor = world.Raycast({0, 0, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->user, &tags.far);
    EXPECT_NEAR(floor->distance, 4.0f, kTolerance);
}

TEST_F(CollisionWorldTest, RemovedShapesAreGoneAndTheirIdsStale) {
    AddRowOfBoxes();
    ASSERT_TRUE(world.Remove(nearId));
    EXPECT_FALSE(world.Contains(nearId));
    EXPECT_EQ(world.ShapeCount(), 2u);
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), &tags.middle);

    // The slot is reused, but the old id must not reach the new shape.
    const ShapeId reused = world.AddBox({0, 0, 0}, {1, 1, 1}, At({0, 0, 2}), 0, &tags.other);
    // Both ids share an index and still compare unequal, so the index alone does not identify a
    // shape.
    EXPECT_EQ(reused.index, nearId.index);
    EXPECT_NE(reused, nearId);
    EXPECT_FALSE(world.SetTransform(nearId, At({0, 0, 50})));
    EXPECT_FALSE(world.SetEnabled(nearId, false));
    EXPECT_FALSE(world.SetLayer(nearId, kIgnoreRaycastLayer));
    EXPECT_FALSE(world.Remove(nearId));
    // The new box, with its face at z = 1.5, is first on the ray. Had one of the stale calls
    // reached it, it would have been moved, disabled, relayered or removed, and the middle box
    // would answer instead.
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), &tags.other);

    // Ids that were not handed out, whether default-made or with an index far past the three slots
    // used here, are refused with false.
    EXPECT_FALSE(world.Remove(ShapeId{}));
    EXPECT_FALSE(world.SetEnabled(ShapeId{999, 1}, true));
    EXPECT_FALSE(world.Contains(ShapeId{}));
}

TEST_F(CollisionWorldTest, RemovingADisabledShapeWorks) {
    AddRowOfBoxes();
    // Removal must work from the disabled state as well as the enabled one. With both nearer boxes
    // gone, the far one answers.
    ASSERT_TRUE(world.SetEnabled(middleId, false));
    ASSERT_TRUE(world.Remove(middleId));
    ASSERT_TRUE(world.Remove(nearId));
    EXPECT_EQ(HitUser({0, 0, 0}, {0, 0, 1}), &tags.far);
}

}  // namespace
}  // namespace roomy_test
