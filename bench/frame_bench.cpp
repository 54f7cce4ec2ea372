// Cost of one World::RunFrame(1/60 s) per live component: a scene of N small
// components whose Update bumps a counter, laid out one per object or ten per
// object, with all, half or none of them overriding Update. Components that do
// not override Update are skipped by the hook mask, so the 50% and 0% rows show
// what a component that only holds data costs the frame.
//
// The per_comp column is CPU time per frame divided by N (all components,
// updating or not). The aim is at most 30 ns.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// The smallest behaviour there is: one counter, bumped each frame. The world
// calls it through the Component vtable, so the store cannot be dropped.
class BenchTicker final : public engine::Component {
public:
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

// Data only: overrides no per-frame hook.
class BenchIdle final : public engine::Component {
public:
    int value = 0;
};

}  // namespace

ROOMY_REFLECT(BenchTicker, "BenchTicker", t) {}
ROOMY_REFLECT(BenchIdle, "BenchIdle", t) { t.Field("value", &BenchIdle::value); }

namespace {

struct FrameScene {
    std::vector<BenchTicker*> tickers;
};

// N components over N / perObject objects; component i updates when
// i * updatingPercent / 100 steps up, so updaters are spread evenly.
FrameScene Populate(engine::World& world, int components, int perObject, int updatingPercent) {
    FrameScene out;
    engine::Scene& scene = world.CreateScene("FrameBench");
    engine::GameObject* object = nullptr;
    for (int i = 0; i < components; ++i) {
        if (i % perObject == 0) object = scene.CreateObject("Object " + std::to_string(i / perObject));
        const bool updates = (i + 1) * updatingPercent / 100 != i * updatingPercent / 100;
        if (updates) {
            out.tickers.push_back(object->AddComponent<BenchTicker>());
        } else {
            object->AddComponent<BenchIdle>();
        }
    }
    return out;
}

void BM_RunFrame(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    const int perObject = static_cast<int>(state.range(1));
    const int updatingPercent = static_cast<int>(state.range(2));

    engine::World world;
    const FrameScene scene = Populate(world, components, perObject, updatingPercent);
    world.RunFrame(kFrameSeconds);  // Start runs here, outside the timing
    std::uint64_t frames = 1;

    for (auto _ : state) {
        world.RunFrame(kFrameSeconds);
        ++frames;
    }

    // Every updater must have run every frame, or the figure measures nothing.
    for (const BenchTicker* t : scene.tickers) {
        if (t->ticks != frames) {
            state.SkipWithError("an Update was skipped");
            return;
        }
    }
    // N per iteration as a rate, inverted: seconds per component (printed as e.g. "12.3ns").
    state.counters["per_comp"] = benchmark::Counter(components, benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(scene.tickers.size()) + " updating, " + std::to_string(components / perObject) +
                   " objects");
}

// The frame's fixed cost with nothing in it, to read the rows above against.
void BM_RunFrameEmptyScene(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Empty");
    for (auto _ : state) world.RunFrame(kFrameSeconds);
}

void FrameArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "per_obj", "upd_pct"});
    for (int updating : {100, 50, 0}) {
        for (int perObject : {1, 10}) {
            for (int n : {100, 1000, 10000, 100000}) b->Args({n, perObject, updating});
        }
    }
}

}  // namespace

BENCHMARK(BM_RunFrame)->Apply(FrameArgs);
BENCHMARK(BM_RunFrameEmptyScene);
