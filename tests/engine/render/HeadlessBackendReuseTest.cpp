// Headless renderers that follow one another in one process while backends are kept: the second
// takes up the first one's context instead of making its own, and shows only its own world.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/render/backend/detail/HeadlessBackend.h"
#include "RenderFixture.h"
#include "tests/support/RequireGl.h"

namespace roomy_test {
namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kSky{0.2f, 0.4f, 0.6f, 1.0f};
constexpr glm::vec4 kDusk{0.5f, 0.3f, 0.1f, 1.0f};

// Counts the log lines from sequence number `since` on that start with "Renderer: "; `rfind` with
// position 0 matches only at the start of the text. The tests take one such line as one context
// made.
int ContextsMade(std::size_t since) {
    int n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.sequence >= since && line.text.rfind("Renderer: ", 0) == 0) ++n;
    }
    return n;
}

// One run: a world whose camera looks at a red cube (or at nothing), drawn and captured.
engine::Image RunOnce(bool withCube, glm::vec4 background, bool& isNull) {
    engine::World world;
    world.CreateScene("run");
    // Declared after the world, so it is destroyed before it when the function returns. A backend
    // can only be held for the next run once this renderer is gone.
    auto renderer = engine::Renderer::CreateHeadless(32, 24);
    world.AddSubsystem(renderer.get());
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 0, 5});
    camera->AddComponent<engine::Camera>()->backgroundColor = background;
    if (withCube) {
        engine::GameObject* cube = engine::GameObject::Create("Cube");
        cube->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Load("cube");
        cube->AddComponent<engine::MeshRenderer>()->material = {kRed, nullptr, true};
    }
    world.RunFrame(1.0f / 60.0f);
    engine::Image shot = renderer->CaptureScreen(engine::Image::Format::RGBA32);
    isNull = renderer->isNull();
    // The world was given a bare pointer, and the renderer dies first, so it has to be taken out
    // before the return.
    world.RemoveSubsystem(renderer.get());
    return shot;
}

class HeadlessBackendReuse : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // UI queued by an earlier test would otherwise be able to show up in the captures.
        engine::UiDrawList::Frame().Clear();
        engine::backend::KeepHeadlessBackends(true);
    }
    // Runs after a skip or a failed ASSERT too, so the keeping of backends does not leak into
    // later tests.
    void TearDown() override {
        engine::backend::KeepHeadlessBackends(false);
        engine::Screen::width = savedWidth_;
        engine::Screen::height = savedHeight_;
        engine::Log::SetEcho(true);
    }

private:
    // Read when the fixture is constructed, before SetUp and before a run makes its 32 x 24
    // renderer.
    int savedWidth_ = engine::Screen::width, savedHeight_ = engine::Screen::height;
};

TEST_F(HeadlessBackendReuse, TheNextRunTakesUpTheContextAndShowsNothingOfTheLastRun) {
    // Taken before the first run, so lines logged by earlier tests are not counted.
    const std::size_t start = engine::Log::NextSequence();
    bool isNull = false;
    const engine::Image first = RunOnce(true, kSky, isNull);
    if (isNull) ROOMY_SKIP_WITHOUT_GL() << "no headless OpenGL here";
    EXPECT_FALSE(Near(first.GetPixel(16, 12), Bytes(kSky)));  // the cube covers the middle
    ASSERT_TRUE(engine::backend::HoldsHeadlessBackend());
    ASSERT_EQ(ContextsMade(start), 1);

    // No cube and a different background: a pixel left over from the first run, cube or sky, would
    // differ from kDusk. The samples are every fourth pixel each way, 8 x 6 of the 32 x 24.
    const engine::Image second = RunOnce(false, kDusk, isNull);
    EXPECT_EQ(ContextsMade(start), 1) << "the second run made a context of its own";
    for (int y = 0; y < second.height; y += 4) {
        for (int x = 0; x < second.width; x += 4) {
            ASSERT_TRUE(Near(second.GetPixel(x, y), Bytes(kDusk))) << "at " << x << ", " << y;
        }
    }
    // Switching the keeping off must also let go of the backend already held, not just stop later
    // ones from being kept.
    engine::backend::KeepHeadlessBackends(false);
    EXPECT_FALSE(engine::backend::HoldsHeadlessBackend());
}

// Undoes what SetUp switched on. It needs no skip without OpenGL, since nothing may be held in
// that case either.
TEST_F(HeadlessBackendReuse, NothingIsKeptWhileReuseIsOff) {
    engine::backend::KeepHeadlessBackends(false);
    bool isNull = false;
    RunOnce(false, kSky, isNull);
    EXPECT_FALSE(engine::backend::HoldsHeadlessBackend());
}

}  // namespace
}  // namespace roomy_test
