#pragma once
// A GameWorld whose cameras draw through a small headless renderer (the null renderer
// where the machine has no headless OpenGL: check isNull() before reading pixels).
// Its 64 x 48 frame is the screen while the test runs; GameWorld puts the size back.
#include <memory>

#include "GameWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/detail/Renderer.h"

namespace roomy_test {

class RenderedGameWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        renderer = engine::Renderer::CreateHeadless(64, 48);
        world->AddSubsystem(renderer.get());
        engine::CameraRenderer::SetCurrent(renderer.get());
    }
    void TearDown() override {
        world->RemoveSubsystem(renderer.get());
        world.reset();
        engine::CameraRenderer::SetCurrent(nullptr);
        renderer.reset();
        GameWorld::TearDown();
    }

    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace roomy_test
