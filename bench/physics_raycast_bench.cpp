// Closest-hit ray casts through a room full of rotated, scaled boxes: the
// collision world (Bullet's dbvt broadphase walked front to back, exact box
// tests) against a plain loop over every box. One benchmark iteration is one ray,
// so the time column reads as nanoseconds per ray.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/CollisionWorld.h"
#include "tests/engine/physics/RandomBoxField.h"

namespace {

using namespace engine::physics;
using namespace roomy_test::physics_fixtures;

constexpr int kRayCount = 8192;
constexpr uint32_t kBoxSeed = 2024;
constexpr uint32_t kRaySeed = 7;

struct Scene {
    std::vector<OrientedBox> boxes;
    std::vector<int> indices;  // user pointers of the world's boxes point here
    std::unique_ptr<CollisionWorld> world = std::make_unique<CollisionWorld>();
    std::vector<RandomRay> rays;
    std::string mismatch;  // empty when the world and the loop agree on every ray
    int hits = 0;
};

// Built once per box count and checked ray by ray before anything is timed.
const Scene& SceneWith(int boxCount) {
    static std::vector<std::unique_ptr<Scene>> scenes;
    for (const auto& scene : scenes)
        if (static_cast<int>(scene->boxes.size()) == boxCount) return *scene;
    auto scene = std::make_unique<Scene>();
    const std::vector<RandomBox> placements = MakeRandomBoxes(boxCount, kBoxSeed);
    scene->indices.resize(placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        scene->indices[i] = static_cast<int>(i);
        scene->boxes.push_back(MakeOrientedBox(placements[i].center, placements[i].size, placements[i].objectToWorld));
        scene->world->AddBox(placements[i].center, placements[i].size, placements[i].objectToWorld, 0,
                             &scene->indices[i]);
    }
    scene->rays = MakeRandomRays(kRayCount, kRaySeed);
    for (const RandomRay& ray : scene->rays) {
        const std::optional<BruteForceHit> expected = BruteForceRaycast(scene->boxes, ray);
        const std::optional<RayHit> actual = scene->world->Raycast(ray.origin, ray.direction, ray.maxDistance);
        const bool same = expected.has_value() == actual.has_value() &&
                          (!expected || (*static_cast<const int*>(actual->user) == expected->box &&
                                         std::abs(actual->distance - expected->hit.distance) <= 1e-4f));
        if (!same && scene->mismatch.empty()) {
            char text[200];
            std::snprintf(text, sizeof text, "world and loop disagree on the ray from (%g, %g, %g)", ray.origin.x,
                          ray.origin.y, ray.origin.z);
            scene->mismatch = text;
        }
        if (expected) ++scene->hits;
    }
    scenes.push_back(std::move(scene));
    return *scenes.back();
}

void ReportScene(benchmark::State& state, const Scene& scene) {
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("ns/ray; " + std::to_string(scene.hits * 100 / kRayCount) + "% of rays hit");
}

void BM_CollisionWorldRaycast(benchmark::State& state) {
    const Scene& scene = SceneWith(static_cast<int>(state.range(0)));
    if (!scene.mismatch.empty()) {
        state.SkipWithError(scene.mismatch.c_str());
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const RandomRay& ray = scene.rays[next];
        next = (next + 1) % scene.rays.size();
        benchmark::DoNotOptimize(scene.world->Raycast(ray.origin, ray.direction, ray.maxDistance));
    }
    ReportScene(state, scene);
}

void BM_PlainLoopRaycast(benchmark::State& state) {
    const Scene& scene = SceneWith(static_cast<int>(state.range(0)));
    if (!scene.mismatch.empty()) {
        state.SkipWithError(scene.mismatch.c_str());
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const RandomRay& ray = scene.rays[next];
        next = (next + 1) % scene.rays.size();
        benchmark::DoNotOptimize(BruteForceRaycast(scene.boxes, ray));
    }
    ReportScene(state, scene);
}

// A frame with something moving: one box moved, then one ray (pointer picking).
// The move invalidates the ray walk's copy of the broadphase, so this is the
// price of that rebuild. Uses its own world so the others stay untouched.
void BM_CollisionWorldMoveThenRaycast(benchmark::State& state) {
    const int boxCount = static_cast<int>(state.range(0));
    const std::vector<RandomBox> placements = MakeRandomBoxes(boxCount, kBoxSeed);
    const std::vector<RandomBox> moves = MakeRandomBoxes(boxCount, kBoxSeed + 1);
    const std::vector<RandomRay> rays = MakeRandomRays(kRayCount, kRaySeed);
    CollisionWorld world;
    std::vector<ShapeId> ids;
    for (const RandomBox& box : placements)
        ids.push_back(world.AddBox(box.center, box.size, box.objectToWorld, 0, nullptr));
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t moved = next % ids.size();
        world.SetTransform(ids[moved],
                           (next / ids.size()) % 2 ? placements[moved].objectToWorld : moves[moved].objectToWorld);
        const RandomRay& ray = rays[next % rays.size()];
        benchmark::DoNotOptimize(world.Raycast(ray.origin, ray.direction, ray.maxDistance));
        ++next;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("ns per move + ray");
}

// A room loading: every box added to a fresh world, then the first ray, which
// pays for building the ray walk. One iteration is one whole load.
void BM_CollisionWorldLoadThenRaycast(benchmark::State& state) {
    const int boxCount = static_cast<int>(state.range(0));
    const std::vector<RandomBox> placements = MakeRandomBoxes(boxCount, kBoxSeed);
    const std::vector<RandomRay> rays = MakeRandomRays(kRayCount, kRaySeed);
    std::size_t next = 0;
    for (auto _ : state) {
        CollisionWorld world;
        for (const RandomBox& box : placements) world.AddBox(box.center, box.size, box.objectToWorld, 0, nullptr);
        const RandomRay& ray = rays[next++ % rays.size()];
        benchmark::DoNotOptimize(world.Raycast(ray.origin, ray.direction, ray.maxDistance));
    }
    state.SetItemsProcessed(state.iterations() * boxCount);
    state.SetLabel("per load of all boxes and one ray");
}

// The peer comparison's field (bench/peer_scene): 200 unit boxes at random in a
// 100 x 100 area, y in [-2, 2], and rays from y = 5 down to y = -5 between random
// points, so most of each ray crosses the boxes' band. Timed without the game
// around it: the collision world's share of the peer's per-ray figure.
void BM_PeerFieldRaycast(benchmark::State& state) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> across(0.0f, 100.0f), height(-2.0f, 2.0f);
    CollisionWorld world;
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 at(across(random), height(random), across(random));
        world.AddBox(glm::vec3(0.0f), glm::vec3(1.0f), glm::translate(glm::mat4(1.0f), at), 0, nullptr);
    }
    std::vector<RandomRay> rays(kRayCount);
    for (RandomRay& ray : rays) {
        ray.origin = glm::vec3(across(random), 5.0f, across(random));
        ray.direction = glm::vec3(across(random), -5.0f, across(random)) - ray.origin;
        ray.maxDistance = glm::length(ray.direction);
    }
    std::size_t next = 0, hits = 0;
    for (auto _ : state) {
        const RandomRay& ray = rays[next];
        next = (next + 1) % rays.size();
        const std::optional<RayHit> hit = world.Raycast(ray.origin, ray.direction, ray.maxDistance);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("ns/ray; " + std::to_string(hits * 100 / std::max<std::size_t>(state.iterations(), 1)) +
                   "% of rays hit");
}

}  // namespace

BENCHMARK(BM_PeerFieldRaycast);
BENCHMARK(BM_CollisionWorldRaycast)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PlainLoopRaycast)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CollisionWorldMoveThenRaycast)->Arg(1000)->Arg(10000);
BENCHMARK(BM_CollisionWorldLoadThenRaycast)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
