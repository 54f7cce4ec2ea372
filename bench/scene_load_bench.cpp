// Scene loading against its floor: a generated scene of 1 000 objects (20 roots,
// three levels deep, 1 500 components of two registered classes with numbers,
// strings, a vec3, a reference to another object and arrays) is
//   - parsed by nlohmann::json alone (the old floor), and by ParseJsonText (the
//     quicker reader content files go through now),
//   - read from parsed JSON into a Scene (the loader's own work),
//   - parsed and read together (a full read from text),
//   - loaded by World::LoadScene from a file on disk, with Awake and OnEnable,
//   - loaded again over a started copy of itself (a scene change: the old copy is
//     torn down with OnDisable and OnDestroy).
// A flat scene of 10 000 objects shaped like the peer comparison's (a name, a
// position and one component without fields each) is loaded from disk too.
// Apart from the scene change, destroying what an iteration built is kept out
// of the timing. The aim is a full read from text within 3x of the parse floor.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/detail/JsonText.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/core/detail/SceneFile.h"

namespace {

// Counts lifecycle calls so a run can check every component was brought up.
struct LifecycleCounts {
    static inline long awake = 0;
    static inline long enable = 0;
};

class BenchMover final : public engine::Component {
public:
    void Awake() override { ++LifecycleCounts::awake; }
    void OnEnable() override { ++LifecycleCounts::enable; }

    float speed = 1.0f;
    int turns = 0;
    std::string label;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::GameObject> target;
    std::vector<glm::vec3> waypoints;
};

class BenchSwitch final : public engine::Component {
public:
    void Awake() override { ++LifecycleCounts::awake; }
    void OnEnable() override { ++LifecycleCounts::enable; }

    bool on = false;
    int hits = 0;
    std::string title;
    engine::Ref<engine::GameObject> other;
    std::vector<float> weights;
};

}  // namespace

ROOMY_REFLECT(BenchMover, "BenchMover", t) {
    t.Field("speed", &BenchMover::speed);
    t.Field("turns", &BenchMover::turns);
    t.Field("label", &BenchMover::label);
    t.Field("axis", &BenchMover::axis);
    t.Field("target", &BenchMover::target);
    t.Field("waypoints", &BenchMover::waypoints);
}

ROOMY_REFLECT(BenchSwitch, "BenchSwitch", t) {
    t.Field("on", &BenchSwitch::on);
    t.Field("hits", &BenchSwitch::hits);
    t.Field("title", &BenchSwitch::title);
    t.Field("other", &BenchSwitch::other);
    t.Field("weights", &BenchSwitch::weights);
}

namespace {

using json = nlohmann::json;

constexpr int kRoots = 20;
constexpr int kChildren = 7;
constexpr int kGrandchildren = 6;
constexpr int kObjects = kRoots * (1 + kChildren * (1 + kGrandchildren));  // 1 000
constexpr int kComponents = kObjects + kObjects / 2;                      // every other object has two
constexpr const char* kSceneName = "Bench";
constexpr const char* kFlatSceneName = "Flat";
constexpr int kFlatObjects = 10000;

std::string IdOf(int index) { return "obj-" + std::to_string(index); }

// Object i refers to an object further down the file, so references resolve only at the end.
int TargetOf(int index) { return (index * 37 + 11) % kObjects; }

json MakeObject(int index) {
    const float f = static_cast<float>(index);
    json mover = {{"type", "BenchMover"},
                  {"speed", 0.5 + index % 7},
                  {"turns", index % 5},
                  {"label", "mover " + std::to_string(index)},
                  {"axis", {0, 1, 0}},
                  {"target", IdOf(TargetOf(index))},
                  {"waypoints", {{f, 0, 1}, {f, 1, 2}, {f, 2, 3}}}};
    json components = json::array({mover});
    if (index % 2 == 0) {
        components.push_back({{"type", "BenchSwitch"},
                              {"on", index % 3 == 0},
                              {"hits", index},
                              {"title", "switch " + std::to_string(index)},
                              {"other", IdOf((index + 1) % kObjects)},
                              {"weights", {0.25, 0.5, 0.75, 1.0}}});
    }
    return {{"id", IdOf(index)},
            {"name", "Object " + std::to_string(index)},
            {"tag", index % 4 == 0 ? "Trash" : "Untagged"},
            {"position", {(index % 40) * 0.25, 0.5, -(index / 40) * 0.5}},
            {"rotation", {0, index % 360, 0}},
            {"scale", {1, 1, 1}},
            {"components", components}};
}

std::string MakeSceneText() {
    int next = 0;
    json roots = json::array();
    for (int r = 0; r < kRoots; ++r) {
        json root = MakeObject(next++);
        root["children"] = json::array();
        for (int c = 0; c < kChildren; ++c) {
            json child = MakeObject(next++);
            child["children"] = json::array();
            for (int g = 0; g < kGrandchildren; ++g) child["children"].push_back(MakeObject(next++));
            root["children"].push_back(std::move(child));
        }
        roots.push_back(std::move(root));
    }
    return json{{"objects", roots}}.dump();
}

const std::string& SceneText() {
    static const std::string text = MakeSceneText();
    return text;
}

std::string MakeFlatSceneText() {
    json objects = json::array();
    for (int i = 0; i < kFlatObjects; ++i) {
        objects.push_back({{"name", "Turner " + std::to_string(i)},
                           {"position", {i % 100, 0, i / 100}},
                           {"components", json::array({{{"type", "BenchSwitch"}}})}});
    }
    return json{{"objects", objects}}.dump();
}

// A scratch content folder with build.json and the scene file; removed at exit.
class ContentDir {
public:
    ContentDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roomy-scene-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "build.json")
            << R"({"scenes": [")" << kSceneName << R"(", ")" << kFlatSceneName << R"("]})";
        std::ofstream(dir_ / "scenes" / (std::string(kSceneName) + ".json")) << SceneText();
        std::ofstream(dir_ / "scenes" / (std::string(kFlatSceneName) + ".json")) << MakeFlatSceneText();
    }
    ~ContentDir() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

const ContentDir& Content() {
    static const ContentDir content;
    return content;
}

// Checks a loaded scene: every object present, references pointing where the file says.
std::string CheckScene(const engine::Scene& scene) {
    if (scene.objectCount() != static_cast<std::size_t>(kObjects)) return "wrong object count";
    std::string problem;
    int components = 0;
    scene.ForEachObject([&](engine::GameObject& o) {
        for (const auto& c : o.components()) {
            if (auto* mover = dynamic_cast<BenchMover*>(c.get())) {
                ++components;
                const int index = std::stoi(o.sceneId.substr(4));
                engine::GameObject* target = mover->target.TryGet();
                if (!target || target->sceneId != IdOf(TargetOf(index))) problem = "a reference went astray";
                if (mover->waypoints.size() != 3) problem = "an array was not read";
            } else if (dynamic_cast<BenchSwitch*>(c.get())) {
                ++components;
            }
        }
    });
    if (problem.empty() && components != kComponents) problem = "wrong component count";
    return problem;
}

void ReportSize(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SceneText().size()));
    state.SetLabel(std::to_string(kObjects) + " objects, " + std::to_string(SceneText().size() / 1024) + " KiB");
}

void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = SceneText();
    json doc;
    for (auto _ : state) {
        doc = json::parse(text);
        benchmark::DoNotOptimize(doc);
        state.PauseTiming();
        doc = json();
        state.ResumeTiming();
    }
    ReportSize(state);
}

void BM_ParseJsonText(benchmark::State& state) {
    const std::string& text = SceneText();
    std::optional<json> doc;
    std::string error;
    for (auto _ : state) {
        doc = engine::ParseJsonText(text, error);
        if (!doc) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(doc);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    ReportSize(state);
}

// What the loader makes of the text, checked once before anything is timed.
const std::string& ReadProblem() {
    static const std::string problem = [] {
        const auto scene = engine::ReadSceneJson(json::parse(SceneText()), "bench.json", kSceneName, 0, "prefabs");
        return CheckScene(*scene);
    }();
    return problem;
}

void BM_ReadSceneFromParsed(benchmark::State& state) {
    if (!ReadProblem().empty()) {
        state.SkipWithError(ReadProblem().c_str());
        return;
    }
    const json doc = json::parse(SceneText());
    std::unique_ptr<engine::Scene> scene;
    for (auto _ : state) {
        scene = engine::ReadSceneJson(doc, "bench.json", kSceneName, 0, "prefabs");
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    ReportSize(state);
}

void BM_ParseAndReadScene(benchmark::State& state) {
    if (!ReadProblem().empty()) {
        state.SkipWithError(ReadProblem().c_str());
        return;
    }
    const std::string& text = SceneText();
    std::unique_ptr<engine::Scene> scene;
    json doc;
    for (auto _ : state) {
        doc = json::parse(text);
        scene = engine::ReadSceneJson(doc, "bench.json", kSceneName, 0, "prefabs");
        state.PauseTiming();
        scene.reset();
        doc = json();
        state.ResumeTiming();
    }
    ReportSize(state);
}

std::unique_ptr<engine::World> FreshWorld() {
    auto world = std::make_unique<engine::World>();
    world->SetContentDir(Content().path());
    world->LoadBuildList();
    return world;
}

void BM_LoadSceneFromFile(benchmark::State& state) {
    if (Content().path().empty()) {
        state.SkipWithError("no temporary content folder");
        return;
    }
    std::unique_ptr<engine::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world = FreshWorld();
        LifecycleCounts::awake = LifecycleCounts::enable = 0;
        state.ResumeTiming();
        if (!world->LoadScene(kSceneName)) {
            state.SkipWithError("the scene did not load");
            break;
        }
        if (LifecycleCounts::awake != kComponents || LifecycleCounts::enable != kComponents) {
            state.SkipWithError("not every component got Awake and OnEnable");
            break;
        }
    }
    // Past the loop the clock has stopped.
    if (world && world->TryActiveScene()) {
        if (const std::string problem = CheckScene(*world->TryActiveScene()); !problem.empty()) {
            state.SkipWithError(problem.c_str());
        }
    }
    world.reset();
    ReportSize(state);
}

void BM_LoadFlatSceneFromFile(benchmark::State& state) {
    if (Content().path().empty()) {
        state.SkipWithError("no temporary content folder");
        return;
    }
    std::unique_ptr<engine::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world = FreshWorld();
        state.ResumeTiming();
        if (!world->LoadScene(kFlatSceneName)) {
            state.SkipWithError("the scene did not load");
            break;
        }
    }
    if (world && (!world->TryActiveScene() ||
                  world->TryActiveScene()->objectCount() != static_cast<std::size_t>(kFlatObjects))) {
        state.SkipWithError("wrong object count");
    }
    world.reset();
    state.SetLabel(std::to_string(kFlatObjects) + " objects");
}

void BM_SceneChangeToSameSize(benchmark::State& state) {
    if (Content().path().empty()) {
        state.SkipWithError("no temporary content folder");
        return;
    }
    auto world = FreshWorld();
    if (!world->LoadScene(kSceneName)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (auto _ : state) {
        // The scene being left has run, as it would have in play.
        state.PauseTiming();
        world->RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
        if (!world->LoadScene(kSceneName)) {
            state.SkipWithError("the scene did not load");
            break;
        }
    }
    world.reset();
    ReportSize(state);
}

}  // namespace

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJsonText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSceneFromParsed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndReadScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFlatSceneFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneChangeToSameSize)->Unit(benchmark::kMillisecond)->UseRealTime();
