#pragma once
// A world with an empty running scene and a headless renderer on a small
// screen, plus builders for the objects render tests look at. Tests skip when
// the machine has no headless OpenGL.
#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/detail/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/UiDrawList.h"
#include "tests/support/RequireGl.h"

namespace roomy_test {

inline std::string Text(const engine::Rgba& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Channels within `tolerance` of each other (rasterisers round differently).
inline ::testing::AssertionResult Near(const engine::Rgba& got, const engine::Rgba& want, int tolerance = 2) {
    const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << Text(got) << ", want " << Text(want);
}

// 0..1 colour to the bytes a capture holds.
inline engine::Rgba Bytes(glm::vec4 c) {
    const auto to8 = [](float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

// What a lit surface shows for a linear radiance: exposure, the filmic curve, then sRGB.
inline float DisplayedLit(float linear, float exposure = 1.0f) {
    const float x = linear * exposure;
    const float toned = glm::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
    return toned <= 0.0031308f ? toned * 12.92f : 1.055f * std::pow(toned, 1.0f / 2.4f) - 0.055f;
}

// sRGB to linear, as colours in scene files are read.
inline float Linear(float srgb) { return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f); }

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        engine::Log::SetEcho(false);
        logStart = engine::Log::NextSequence();
        savedWidth_ = engine::Screen::width;
        savedHeight_ = engine::Screen::height;
        world = std::make_unique<engine::World>();
        world->CreateScene("render test");
        engine::UiDrawList::Frame().Clear();  // a global list: start without another test's quads
        renderer = MakeRenderer();
        world->AddSubsystem(renderer.get());
        engine::CameraRenderer::SetCurrent(renderer.get());
        if (renderer->isNull() && NeedsGl()) ROOMY_SKIP_WITHOUT_GL() << "no headless OpenGL here";
    }

    void TearDown() override {
        world->RemoveSubsystem(renderer.get());
        world.reset();
        renderer.reset();
        engine::Screen::width = savedWidth_;
        engine::Screen::height = savedHeight_;
        engine::Log::SetEcho(true);
    }

    // A fresh world and renderer, for tests that walk a table of cases.
    void Restart() {
        TearDown();
        SetUp();
    }

    virtual std::unique_ptr<engine::Renderer> MakeRenderer() {
        return engine::Renderer::CreateHeadless(kWidth, kHeight);
    }
    virtual bool NeedsGl() const { return true; }

    // A main camera at `position` looking along -Z.
    engine::Camera* AddCamera(glm::vec3 position, glm::vec4 background, const std::string& name = "Camera") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->tag = "MainCamera";
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->backgroundColor = background;
        return camera;
    }

    // An object showing `mesh` ("cube", "sphere", ...) in one colour.
    engine::MeshRenderer* AddShape(const std::string& mesh, glm::vec3 position, glm::vec4 color, bool unlit = true,
                                   glm::vec3 scale = glm::vec3(1.0f)) {
        engine::GameObject* object = engine::GameObject::Create(mesh);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale(scale);
        object->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Load(mesh);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->material.color = color;
        renderer->material.unlit = unlit;
        return renderer;
    }

    engine::Light* AddLight(glm::vec3 eulerDegrees, glm::vec4 color, float intensity, glm::vec4 ambient) {
        engine::GameObject* object = engine::GameObject::Create("Light");
        object->transform().SetEulerAngles(eulerDegrees);
        auto* light = object->AddComponent<engine::Light>();
        light->color = color;
        light->intensity = intensity;
        light->ambientColor = ambient;
        light->skyColor = light->groundColor = glm::vec4(glm::vec3(ambient), 1.0f);  // flat, for exact sums
        return light;
    }

    engine::Image Frame(engine::Image::Format format = engine::Image::Format::RGBA32) {
        world->RunFrame(1.0f / 60.0f);
        return renderer->CaptureScreen(format);
    }

    // Pixel at a fraction of the capture, (0, 0) = top left.
    static engine::Rgba At(const engine::Image& image, float fx, float fy) {
        return image.GetPixel(static_cast<int>(fx * static_cast<float>(image.width - 1) + 0.5f),
                              static_cast<int>(fy * static_cast<float>(image.height - 1) + 0.5f));
    }

    std::size_t ErrorsSinceStart() const { return engine::Log::CountErrors(logStart); }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Renderer> renderer;
    std::size_t logStart = 0;

private:
    int savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace roomy_test
