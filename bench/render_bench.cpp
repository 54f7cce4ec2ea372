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
//
// Times are wall-clock milliseconds per frame (llvmpipe draws on its own threads,
// so CPU time of this thread would undercount).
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
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/DrawItems.h"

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
    for (auto _ : state) {
        room.Frame();
        room.renderer->Finish();
    }
    SetCounters(state, room);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RenderFrameReadBack(benchmark::State& state) {
    Room room;
    if (room.renderer->isNull()) state.SkipWithError("no headless OpenGL");
    for (auto _ : state) {
        room.Frame();
        benchmark::DoNotOptimize(room.renderer->CaptureScreen(engine::Image::Format::RGB24));
    }
    SetCounters(state, room);
}
BENCHMARK(BM_RenderFrameReadBack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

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
        engine::gl::CameraPass pass = engine::Renderer::BuildPass(*camera);
        benchmark::DoNotOptimize(pass.opaque.data());
    }
    SetCounters(state, room);
}
BENCHMARK(BM_BuildPass)->Unit(benchmark::kMicrosecond);

}  // namespace

