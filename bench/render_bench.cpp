// Cost of rendering a furnished room headless at 1280 x 720: 200 objects (floor,
// three walls, a grid of lit cubes, spheres and cylinders standing on the floor,
// a few of them blended) seen by one camera, with a handful of UI quads on top.
//
//   BM_RenderFrame          World::RunFrame, then Renderer::Finish: the frame's
//                           passes and UI drawn and waited for (the cost of a
//                           frame that is looked at, without reading it back)
//   BM_RenderFrameReadBack  World::RunFrame, then the screen read back (RGB24),
//                           as a screenshot each frame would
//   BM_RunFrameHeadless     World::RunFrame alone: headless frames only keep
//                           draw data until something captures the screen
//   BM_BuildPass            the scene walk alone: draw items for the camera
//   BM_ShippedRoom          the game's own rooms ("Room 1" .. "Room 8") through the
//                           headless host, first choice of every decor item shown,
//                           the sun casting shadows (the ceiling not), a frame run
//                           and drawn; path:0 is the plain path of earlier builds
//                           (Renderer::SetBasicPath), path:1 today's with shadows,
//                           anti-aliasing (4x MSAA on hardware, FXAA on a software
//                           rasteriser), lamps, contact darkening and the tone curve
//   BM_MovingCamera         today's path in the rooms, the studio flat ("Gamplay",
//                           its turntable turning) and the first tidy-up room
//                           ("Garbage"), the main camera panning a little every frame,
//                           as a player looking around sees it; run it with
//                           LP_NUM_THREADS=2 for the window aim (60 frames a second on
//                           two cores: at most 16.7 ms wall and 33 ms all_threads_ms)
//   BM_ShippedRoomWithout   path:1 of the same rooms with one part left out, to show
//                           what it costs: without:1 anti-aliasing, 2 the sun's
//                           shadows, 3 the lamps, 4 all three (what is left is the
//                           shading, contact darkening and tone curve)
//
// The synthetic benchmarks take the same path argument.
// Times are wall-clock milliseconds per frame (llvmpipe draws on its own threads,
// so CPU time of this thread would undercount).
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/detail/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/Renderer.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/render/backend/detail/DrawItems.h"
#include "engine/render/backend/detail/RenderBackend.h"
#include "app/Host.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kObjects = 200;

void AddShape(engine::Scene& scene, const char* mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
    engine::GameObject* object = scene.CreateObject(mesh);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Load(mesh);
    object->AddComponent<engine::MeshRenderer>()->material.color = color;
}

struct Room {
    engine::World world;
    std::unique_ptr<engine::Renderer> renderer;

    Room() {
        engine::Log::SetEcho(false);
        renderer = engine::Renderer::CreateHeadless(kWidth, kHeight);
        world.AddSubsystem(renderer.get());
        engine::CameraRenderer::SetCurrent(renderer.get());

        engine::Scene& scene = world.CreateScene("RenderBench");
        engine::GameObject* camera = scene.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0, 2.2f, 9});
        camera->transform().SetEulerAngles({-14, 0, 0});
        camera->AddComponent<engine::Camera>();
        engine::GameObject* sun = scene.CreateObject("Sun");
        sun->transform().SetEulerAngles({-50, -25, 0});
        sun->AddComponent<engine::Light>();

        AddShape(scene, "cube", {0, -0.05f, 0}, {16, 0.1f, 16}, {0.64f, 0.46f, 0.31f, 1});
        AddShape(scene, "cube", {0, 2, -8}, {16, 4, 0.1f}, {0.9f, 0.85f, 0.76f, 1});
        AddShape(scene, "cube", {-8, 2, 0}, {0.1f, 4, 16}, {0.6f, 0.75f, 0.73f, 1});
        AddShape(scene, "cube", {8, 2, 0}, {0.1f, 4, 16}, {0.84f, 0.7f, 0.62f, 1});
        const char* meshes[] = {"cube", "sphere", "cylinder"};
        const int furniture = kObjects - 4;
        for (int i = 0; i < furniture; ++i) {
            const int row = i / 14, column = i % 14;
            const float x = -6.5f + column, z = -7.0f + row;
            const float h = 0.3f + 0.1f * static_cast<float>((i * 7) % 5);
            const float alpha = i % 25 == 0 ? 0.6f : 1.0f;
            const glm::vec4 color(0.3f + 0.05f * (i % 10), 0.4f + 0.04f * (i % 7), 0.5f + 0.03f * (i % 11), alpha);
            const char* mesh = meshes[i % 3];
            const bool cylinder = std::string_view(mesh) == "cylinder";  // two units tall unscaled
            AddShape(scene, mesh, {x, h * 0.5f, z}, {0.6f, cylinder ? h * 0.5f : h, 0.6f}, color);
        }
        world.RunFrame(1.0f / 60.0f);
        renderer->Finish();  // brings up the context and uploads the meshes before timing
    }
    ~Room() {
        world.RemoveSubsystem(renderer.get());
        engine::CameraRenderer::SetCurrent(nullptr);
    }

    void Frame() {
        // What a menu over the room draws.
        for (int i = 0; i < 8; ++i) {
            const float y = 40.0f + 70.0f * static_cast<float>(i);
            engine::UiDrawList::Frame().Add({{40, y}, {360, y + 56}, {0.1f, 0.1f, 0.12f, 0.7f}});
        }
        world.RunFrame(1.0f / 60.0f);
    }
};

void SetCounters(benchmark::State& state, Room& room) {
    state.counters["objects"] = kObjects;
    state.SetLabel(room.renderer->description());
}

void BM_RenderFrame(benchmark::State& state) {
    Room room;
    if (room.renderer->isNull()) state.SkipWithError("no headless OpenGL");
    room.renderer->SetBasicPath(state.range(0) == 0);
    for (auto _ : state) {
        room.Frame();
        room.renderer->Finish();
    }
    SetCounters(state, room);
}
BENCHMARK(BM_RenderFrame)->ArgName("path")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RenderFrameReadBack(benchmark::State& state) {
    Room room;
    if (room.renderer->isNull()) state.SkipWithError("no headless OpenGL");
    room.renderer->SetBasicPath(state.range(0) == 0);
    for (auto _ : state) {
        room.Frame();
        benchmark::DoNotOptimize(room.renderer->CaptureScreen(engine::Image::Format::RGB24));
    }
    SetCounters(state, room);
}
BENCHMARK(BM_RenderFrameReadBack)
    ->ArgName("path")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_RunFrameHeadless(benchmark::State& state) {
    Room room;
    for (auto _ : state) room.Frame();
    SetCounters(state, room);
}
BENCHMARK(BM_RunFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_BuildPass(benchmark::State& state) {
    Room room;
    engine::Camera* camera = engine::Camera::main();
    for (auto _ : state) {
        engine::backend::CameraPass pass = engine::Renderer::BuildPass(*camera);
        benchmark::DoNotOptimize(pass.opaque.data());
    }
    SetCounters(state, room);
}
BENCHMARK(BM_BuildPass)->Unit(benchmark::kMicrosecond);

// CPU time of every thread of the process (llvmpipe's included): the work a frame costs,
// which a loaded machine stretches less than wall time.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Shows the first choice of every decor item and lets the sun cast shadows, as a furnished room
// with its lighting wired would be.
void Furnish(engine::World& world) {
    for (engine::Light* light : engine::Light::live()) {
        if (light->lightType == engine::LightType::Directional) light->shadows = true;
    }
    for (engine::MeshRenderer* renderer : engine::MeshRenderer::live()) {
        if (renderer->gameObject().name == "Ceiling") renderer->castShadows = false;
    }
    for (const auto& scene : world.scenes()) {
        engine::GameObject* decor = scene->FindByPath("Decor");
        if (!decor) continue;
        for (engine::Transform* item : decor->transform().children()) {
            if (item->childCount() > 0) item->GetChild(0).gameObject().SetActive(true);
        }
    }
}

// What a shipped-room case leaves out of today's path, to show what each part costs.
enum class Without { Nothing, Fxaa, SunShadows, Lamps, AllThree };

void LeaveOut(roomy::Host& host, Without part) {
    const bool all = part == Without::AllThree;
    if (all || part == Without::Fxaa) host.renderer()->backend().SetAntialiasing(false);
    for (engine::Light* light : engine::Light::live()) {
        if ((all || part == Without::SunShadows) && light->lightType == engine::LightType::Directional)
            light->shadows = false;
        if ((all || part == Without::Lamps) && light->lightType == engine::LightType::Point) light->SetEnabled(false);
    }
}

void RunScene(benchmark::State& state, const std::string& scene, bool basic, Without part, bool moving);

void RunShippedRoom(benchmark::State& state, int room, bool basic, Without part) {
    RunScene(state, "Room " + std::to_string(room), basic, part, false);
}

void RunScene(benchmark::State& state, const std::string& scene, bool basic, Without part, bool moving) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "roomy-render-bench";
    roomy::HostOptions options;
    options.headless = true;
    options.contentDir = ROOMY_CONTENT_DIR;
    options.dataDir = data;
    options.scene = scene;
    options.offline = true;
    roomy::Host host(options);
    if (!host.Start() || !host.renderer() || host.renderer()->isNull()) {
        state.SkipWithError("no headless OpenGL or no such room");
        return;
    }
    Furnish(host.world());
    host.renderer()->SetBasicPath(basic);
    LeaveOut(host, part);
    for (int i = 0; i < 3; ++i) host.Frame();
    host.renderer()->Finish();  // uploads before timing
    engine::Camera* camera = engine::Camera::main();
    const glm::vec3 angles = camera ? camera->transform().eulerAngles() : glm::vec3(0.0f);
    const double cpuBefore = ProcessCpuSeconds();
    int frame = 0;
    for (auto _ : state) {
        // A slow look around: a few degrees either way, a new view every frame.
        if (moving && camera) {
            camera->transform().SetEulerAngles(angles + glm::vec3(0.0f, 6.0f * std::sin(0.05f * frame++), 0.0f));
        }
        host.Frame();
        host.renderer()->Finish();
    }
    state.counters["all_threads_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 /
                                       static_cast<double>(state.iterations());
    state.counters["renderers"] = static_cast<double>(engine::MeshRenderer::live().size());
    state.SetLabel(scene);
    host.Shutdown();
    std::filesystem::remove_all(data);
}

void BM_ShippedRoom(benchmark::State& state) {
    RunShippedRoom(state, static_cast<int>(state.range(0)), state.range(1) == 0, Without::Nothing);
}
BENCHMARK(BM_ShippedRoom)
    ->ArgNames({"room", "path"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

void BM_MovingCamera(benchmark::State& state) {
    static const char* const kScenes[] = {"Room 1", "Room 2", "Room 3", "Room 4",  "Room 5",
                                          "Room 6", "Room 7", "Room 8", "Gamplay", "Garbage"};
    RunScene(state, kScenes[state.range(0)], false, Without::Nothing, true);
}
BENCHMARK(BM_MovingCamera)
    ->ArgName("scene")
    ->DenseRange(0, 9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

void BM_ShippedRoomWithout(benchmark::State& state) {
    RunShippedRoom(state, static_cast<int>(state.range(0)), false, static_cast<Without>(state.range(1)));
}
BENCHMARK(BM_ShippedRoomWithout)
    ->ArgNames({"room", "without"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
