// What a changed frame costs the main thread in saving preferences, with a store
// of N keys: `BM_EndOfFrameSave` is SetInt + SaveIfChanged as the host calls it
// each frame (the write itself runs on the store's thread, at most four a second),
// averaged over frames; `BM_HandOffFrame` is the worst of those frames, the one
// that hands a copy of the values to the writer; `BM_SaveNow` is the synchronous
// Save() of quitting and pausing (serialise, write, fsync, rename), the cost every
// changed frame paid when saves ran in the frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/detail/PreferenceStore.h"

namespace {

std::filesystem::path ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "roomy-bench-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

void Fill(engine::PreferenceStore& store, int keys) {
    for (int i = 0; i < keys; ++i) store.SetInt("Level" + std::to_string(i) + "Object3VariationPrefab1", i);
    store.Save();
}

// Each iteration is one changed frame: a coin count goes up, then `save` runs.
template <class Save>
void ChangedFrames(benchmark::State& state, Save save, std::chrono::milliseconds interval) {
    engine::Log::SetEcho(false);
    const std::filesystem::path dir = ScratchFolder();
    {
        engine::PreferenceStore store(dir / "prefs.json");
        store.SetSaveInterval(interval);
        Fill(store, static_cast<int>(state.range(0)));
        int frame = 0;
        for (auto _ : state) {
            ++engine::Time::frameCount;
            store.SetInt("_COINS", ++frame);
            save(state, store);
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_EndOfFrameSave(benchmark::State& state) {
    ChangedFrames(
        state, [](benchmark::State&, engine::PreferenceStore& store) { store.SaveIfChanged(); },
        engine::PreferenceStore::kDefaultSaveInterval);
}

void BM_HandOffFrame(benchmark::State& state) {
    ChangedFrames(
        state,
        [](benchmark::State& s, engine::PreferenceStore& store) {
            store.SaveIfChanged();
            s.PauseTiming();
            store.WaitForWriter();  // so the next frame hands off again
            s.ResumeTiming();
        },
        std::chrono::milliseconds(0));
}

void BM_SaveNow(benchmark::State& state) {
    ChangedFrames(
        state, [](benchmark::State&, engine::PreferenceStore& store) { benchmark::DoNotOptimize(store.Save()); },
        engine::PreferenceStore::kDefaultSaveInterval);
}

BENCHMARK(BM_EndOfFrameSave)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandOffFrame)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveNow)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
