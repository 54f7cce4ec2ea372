// The broadphase walk must never change an answer: every ray through a crowded
// room gets the same closest box as testing all boxes one by one.
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/physics/detail/CollisionWorld.h"
#include "tests/engine/physics/RandomBoxField.h"

namespace roomy_test {
using namespace engine;
using namespace engine::physics;
namespace {

using physics_fixtures::BruteForceHit;
using physics_fixtures::BruteForceRaycast;
using physics_fixtures::MakeRandomBoxes;
using physics_fixtures::MakeRandomRays;
using physics_fixtures::RandomBox;
using physics_fixtures::RandomRay;

constexpr int kBoxCount = 1000;
constexpr int kRayCount = 20000;
// Applies to the distance and to the length of the difference between normals. Which box was hit
// is compared exactly.
constexpr float kDistanceTolerance = 1e-4f;

// Boxes in the world, their user pointers pointing at their own index in `ids`.
struct BoxRoom {
    CollisionWorld world;
    // The lists run in parallel: entry i of placements, boxes, ids and indices belongs to the same
    // box. The placements stay after construction because a later move needs the original centre
    // and size again.
    std::vector<RandomBox> placements;
    std::vector<OrientedBox> boxes;
    std::vector<ShapeId> ids;
    std::vector<int> indices;  // user pointers point here

    explicit BoxRoom(uint32_t seed) : BoxRoom(MakeRandomBoxes(kBoxCount, seed)) {}
    explicit BoxRoom(std::vector<RandomBox> boxesToPlace) : placements(std::move(boxesToPlace)) {
        indices.resize(placements.size());
        for (std::size_t i = 0; i < placements.size(); ++i) {
            indices[i] = static_cast<int>(i);
            boxes.push_back(MakeOrientedBox(placements[i].center, placements[i].size, placements[i].objectToWorld));
            ids.push_back(
                world.AddBox(placements[i].center, placements[i].size, placements[i].objectToWorld, 0, &indices[i]));
        }
    }
};

// Puts the whole ray into the failure message, so that a mismatch can be tried again by itself.
std::string Describe(const RandomRay& ray) {
    std::ostringstream out;
    out << "ray from (" << ray.origin.x << ", " << ray.origin.y << ", " << ray.origin.z << ") along ("
        << ray.direction.x << ", " << ray.direction.y << ", " << ray.direction.z << ") up to " << ray.maxDistance;
    return out.str();
}

// Compares every ray; stops after a handful of mismatches so a broken walk does
// not print twenty thousand lines. Returns the number of rays that hit something.
int CompareAllRays(const BoxRoom& room, const std::vector<RandomRay>& rays, const std::vector<bool>* included,
                   const std::vector<uint32_t>* layers, uint32_t mask) {
    int mismatches = 0;
    int hits = 0;
    std::vector<bool> candidates(room.boxes.size());
    // Leaves the brute force only the boxes the world should consider; a null list means no
    // restriction of that kind. A box on layer 2 is dropped under mask 0xF1, because 1 << 2 is 4
    // and that bit is clear, while one on layer 4 has bit 0x10 and stays.
    for (std::size_t i = 0; i < room.boxes.size(); ++i)
        candidates[i] = (!included || (*included)[i]) && (!layers || ((1u << (*layers)[i]) & mask) != 0);
    for (const RandomRay& ray : rays) {
        const std::optional<BruteForceHit> expected = BruteForceRaycast(room.boxes, ray, &candidates);
        const std::optional<RayHit> actual = room.world.Raycast(ray.origin, ray.direction, ray.maxDistance, mask);
        // Two misses count as agreement but not as a hit. The details are compared only when both
        // sides found something.
        bool same = expected.has_value() == actual.has_value();
        if (same && expected) {
            ++hits;
            // The user pointer leads back to the box's own index, which can be compared directly
            // with the index the brute force returns. The shape id is checked separately below.
            const int actualBox = *static_cast<const int*>(actual->user);
            same = actualBox == expected->box &&
                   std::abs(actual->distance - expected->hit.distance) <= kDistanceTolerance &&
                   actual->shape == room.ids[expected->box] &&
                   glm::length(actual->normal - expected->hit.normal) <= kDistanceTolerance;
        }
        // The counter goes up for each mismatch, but only the first five are printed. The sixth is
        // counted silently and still shows in the total at the end.
        if (!same && ++mismatches <= 5) {
            ADD_FAILURE() << Describe(ray) << ": brute force "
                          << (expected ? "box " + std::to_string(expected->box) + " at " +
                                             std::to_string(expected->hit.distance)
                                       : std::string("no hit"))
                          << ", world "
                          << (actual ? "box " + std::to_string(*static_cast<const int*>(actual->user)) + " at " +
                                           std::to_string(actual->distance)
                                     : std::string("no hit"));
        }
    }
    EXPECT_EQ(mismatches, 0);
    return hits;
}

TEST(CollisionWorldExactness, EveryRayAgreesWithTestingEveryBox) {
    BoxRoom room(1234);
    const std::vector<RandomRay> rays = MakeRandomRays(kRayCount, 99);
    // No layer list is needed here, because BoxRoom puts its boxes on layer 0, which the default
    // mask lets through.
    const int hits = CompareAllRays(room, rays, nullptr, nullptr, kDefaultRaycastMask);
    // A room this crowded stops most rays and lets some through; either extreme
    // would mean the fixture no longer tests the walk.
    EXPECT_GT(hits, kRayCount / 4);
    // With 20000 rays the hits must lie above 5000 and below 19000.
    EXPECT_LT(hits, kRayCount - kRayCount / 20);
}

// Unit boxes on a grid share their face planes, so whole nodes of the walk are
// entered at the same distance. Rays start on faces, inside boxes and in the gaps,
// run along the rows, parallel to faces and diagonally; each one that hits is cast
// again ending exactly at its hit, and just short of it.
TEST(CollisionWorldExactness, AgreesOnAGridOfAlignedBoxesWhereEntriesTie) {
    std::vector<RandomBox> grid;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 10; ++z) {
                RandomBox box;
                box.objectToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(2 * x, 2 * y, 2 * z));
                grid.push_back(box);
            }
    BoxRoom room(std::move(grid));
    const float across[] = {-3.0f, -0.5f, 0.5f, 1.0f, 4.25f, 19.0f};
    const float heights[] = {-0.5f, 0.0f, 0.5f, 2.0f, 3.5f};
    const glm::vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1},   {1, 1, 0},
                                    {1, 0, 1}, {1, 1, 1},  {2, 0, 1}, {-1, -1, -1}, {0, -3, 1}};
    std::vector<RandomRay> rays;
    for (float x : across)
        for (float y : heights)
            for (float z : across)
                for (glm::vec3 direction : directions) rays.push_back({{x, y, z}, direction, INFINITY});
    const std::size_t unlimited = rays.size();
    for (std::size_t i = 0; i < unlimited; ++i) {
        const std::optional<BruteForceHit> hit = BruteForceRaycast(room.boxes, rays[i]);
        if (!hit) continue;
        rays.push_back({rays[i].origin, rays[i].direction, hit->hit.distance});
        rays.push_back({rays[i].origin, rays[i].direction, std::nextafter(hit->hit.distance, 0.0f)});
    }
    // A fixture where few rays met a box would no longer test the walk's ties.
    const std::size_t unlimitedHits = (rays.size() - unlimited) / 2;
    EXPECT_GT(unlimitedHits, unlimited / 3);
    CompareAllRays(room, rays, nullptr, nullptr, kDefaultRaycastMask);
}

TEST(CollisionWorldExactness, AgreesAfterMovingDisablingRemovingAndRelayering) {
    BoxRoom room(777);
    std::mt19937 random(4242);
    std::vector<bool> included(room.boxes.size(), true);
    std::vector<uint32_t> layers(room.boxes.size(), 0);
    // Only the matrices of this second set are used. The moved boxes keep their own centre and
    // size.
    const std::vector<RandomBox> moves = MakeRandomBoxes(kBoxCount, 555);
    // Ten equally likely outcomes: on average two in ten boxes move, one is disabled, one removed,
    // two change layer and four stay as they are.
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<uint32_t> layer(0, 31);
    for (std::size_t i = 0; i < room.boxes.size(); ++i) {
        switch (pick(random)) {
            case 0:
            case 1:  // moved (and resized by its new scale) across the room
                ASSERT_TRUE(room.world.SetTransform(room.ids[i], moves[i].objectToWorld));
                // The brute force copy must follow each change made to the world, otherwise the
                // comparison would report differences that are only in the bookkeeping.
                room.boxes[i] = MakeOrientedBox(room.placements[i].center, room.placements[i].size,
                                                moves[i].objectToWorld);
                break;
            case 2:
                ASSERT_TRUE(room.world.SetEnabled(room.ids[i], false));
                // For a ray a disabled box and a removed one are the same, so both are simply left
                // out of the expected answer.
                included[i] = false;
                break;
            case 3:
                ASSERT_TRUE(room.world.Remove(room.ids[i]));
                included[i] = false;
                break;
            case 4:
            case 5:
                // May draw any layer from 0 to 31, including the one the default mask ignores, so
                // some of these boxes should vanish for the first comparison.
                layers[i] = layer(random);
                ASSERT_TRUE(room.world.SetLayer(room.ids[i], layers[i]));
                break;
            default: break;
        }
    }
    const std::vector<RandomRay> rays = MakeRandomRays(kRayCount / 2, 100);
    CompareAllRays(room, rays, &included, &layers, kDefaultRaycastMask);
    // This mask keeps layers 0, 4 to 7 and 16 to 23. The same room and rays are used again, so
    // only the layer filter differs from the comparison before.
    CompareAllRays(room, rays, &included, &layers, 0x00FF00F1u);
}

// Moves between rays take the in-place path (the tree's boxes refitted), and once
// there were as many moves as shapes, a rebuild: both must keep every answer.
TEST(CollisionWorldExactness, AgreesWhileShapesMoveBetweenRays) {
    BoxRoom room(31);
    const std::vector<RandomRay> rays = MakeRandomRays(kRayCount, 32);
    const std::vector<RandomBox> moves = MakeRandomBoxes(kBoxCount, 33);
    CompareAllRays(room, {rays.begin(), rays.begin() + 200}, nullptr, nullptr, kDefaultRaycastMask);
    constexpr int kMovesBetweenChecks = 25;
    const int moveCount = kBoxCount + kBoxCount / 2;
    for (int m = 0; m < moveCount; ++m) {
        // Every third move goes back where the box started: small and large moves both.
        const std::size_t i = static_cast<std::size_t>(m * 7) % room.boxes.size();
        const RandomBox& to = m % 3 == 2 ? room.placements[i] : moves[i];
        ASSERT_TRUE(room.world.SetTransform(room.ids[i], to.objectToWorld));
        room.boxes[i] = MakeOrientedBox(room.placements[i].center, room.placements[i].size, to.objectToWorld);
        if (m % kMovesBetweenChecks == 0) {
            const auto first = rays.begin() + (m / kMovesBetweenChecks) * 20 % (kRayCount - 20);
            CompareAllRays(room, {first, first + 20}, nullptr, nullptr, kDefaultRaycastMask);
        }
    }
    CompareAllRays(room, {rays.begin(), rays.begin() + 2000}, nullptr, nullptr, kDefaultRaycastMask);
}

}  // namespace
}  // namespace roomy_test
