// What the lighting does to pixels: shadows, lamps, contact darkening, ambient
// from above and below, anti-aliased edges and textures seen from afar. Each
// test reads back a small scene and compares parts of the picture with each
// other, not with a stored image.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/render/gl/detail/GlBackend.h"
#include "engine/render/Sprite.h"
#include "engine/core/detail/LoadContext.h"
#include "engine/core/detail/SceneFile.h"

namespace roomy_test {
namespace {

using engine::Image;
using engine::Rgba;

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

class LightingTest : public RenderTest {
protected:
    // An orthographic camera looking straight down at the floor, `halfSize` units each way from the middle.
    engine::Camera* AddTopDownCamera(float halfSize) {
        engine::Screen::width = engine::Screen::height = 96;
        engine::Camera* camera = AddCamera({0, 10, 0}, kBlack);
        camera->transform().SetEulerAngles({-90, 0, 0});
        camera->orthographic = true;
        camera->orthographicSize = halfSize;
        camera_ = camera;
        return camera;
    }
    // A white floor whose top is at y = 0.
    engine::MeshRenderer* AddFloor() { return AddShape("cube", {0, -0.05f, 0}, kWhite, false, {12, 0.1f, 12}); }

    // The floor's (or whatever is there's) grey level at world (x, 0, z), seen by the top-down camera.
    int GreyAt(const Image& shot, float x, float z) const {
        const glm::vec3 p = camera_->WorldToScreenPoint({x, 0, z});
        return shot.GetPixel(static_cast<int>(p.x), shot.height - 1 - static_cast<int>(p.y)).g;
    }

    engine::Camera* camera_ = nullptr;
};

// ---------------------------------------------------------------------------
// Sun shadows

struct ShadowCase {
    const char* what;
    bool lightShadows, casts, receives;
    bool shadowed;
};

TEST_F(LightingTest, ACubeShadowsTheFloorOnItsFarSideFromTheSunAndNotOnItsNearSide) {
    const ShadowCase cases[] = {
        {"sun with shadows", true, true, true, true},
        {"the sun casts none", false, true, true, false},
        {"the cube casts none", true, false, true, false},
        {"the floor receives none", true, true, false, false},
    };
    for (const ShadowCase& c : cases) {
        Restart();
        AddTopDownCamera(3.0f);
        // From +x and 45 degrees up: a one-unit cube throws a one-unit shadow towards -x.
        engine::Light* sun = AddLight({-45, 90, 0}, kWhite, 1.0f, {0.3f, 0.3f, 0.3f, 1});
        sun->shadows = c.lightShadows;
        AddFloor()->receiveShadows = c.receives;
        AddShape("cube", {0, 0.5f, 0}, kWhite, false)->castShadows = c.casts;
        const Image shot = Frame();
        const int open = GreyAt(shot, 2.5f, 1.5f);   // far from everything
        const int near = GreyAt(shot, 1.1f, 0.0f);   // beside the cube, on the sun's side
        const int far = GreyAt(shot, -1.1f, 0.0f);   // beside it, away from the sun
        EXPECT_NEAR(near, open, 2) << c.what << ": the lit side shows no shadow (and no acne)";
        if (c.shadowed) {
            EXPECT_LT(far, open * 3 / 4) << c.what;
            EXPECT_NEAR(GreyAt(shot, -1.1f, 1.5f), open, 2) << c.what << ": only the cube's own shadow";
        } else {
            EXPECT_NEAR(far, open, 2) << c.what;
        }
        EXPECT_EQ(ErrorsSinceStart(), 0u) << c.what;
    }
}

TEST_F(LightingTest, AShadowStartsAtTheFootOfWhatCastsIt) {
    // A wall standing on the floor, the sun low behind it: the floor right at its foot is in shadow
    // (no gap of light under the caster), and a lit floor has no speckles of self-shadow.
    AddTopDownCamera(3.0f);
    AddLight({-30, 90, 0}, kWhite, 1.0f, {0.3f, 0.3f, 0.3f, 1})->shadows = true;
    AddFloor();
    AddShape("cube", {0, 1, 0}, kWhite, false, {0.1f, 2, 4});
    const Image shot = Frame();
    const int open = GreyAt(shot, 2.0f, 0.0f);
    for (const float x : {-0.1f, -0.3f, -1.0f, -2.5f}) EXPECT_LT(GreyAt(shot, x, 0.5f), open * 3 / 4) << x;
    for (const float x : {0.3f, 1.0f, 2.5f}) {
        for (const float z : {-1.5f, 0.0f, 1.5f}) EXPECT_NEAR(GreyAt(shot, x, z), open, 2) << x << ", " << z;
    }
}

// ---------------------------------------------------------------------------
// Point lights

TEST_F(LightingTest, APointLightBrightensTheFloorNearItAndFadesOutAtItsRange) {
    AddTopDownCamera(4.0f);
    AddLight({-90, 0, 0}, kWhite, 0.0f, kBlack);  // no sun, no ambient: only the lamp
    AddFloor();
    engine::GameObject* lamp = engine::GameObject::Create("Lamp");
    lamp->transform().SetPosition({0, 0.5f, 0});
    auto* light = lamp->AddComponent<engine::Light>();
    light->lightType = engine::LightType::Point;
    light->range = 3.0f;
    const Image shot = Frame();
    const int below = GreyAt(shot, 0.1f, 0.0f), one = GreyAt(shot, 1.0f, 0.0f), two = GreyAt(shot, 2.0f, 0.0f);
    EXPECT_GT(below, 150);
    EXPECT_GT(below, one + 10);
    EXPECT_GT(one, two + 10);
    EXPECT_GT(two, 0);
    EXPECT_EQ(GreyAt(shot, 3.5f, 0.0f), 0);  // past its range
    EXPECT_NEAR(GreyAt(shot, 0.0f, 1.0f), one, 8);  // the same all round (within a pixel's step)

    light->SetEnabled(false);
    EXPECT_EQ(GreyAt(Frame(), 0.1f, 0.0f), 0);
}

TEST_F(LightingTest, OnlyTheFourLampsNearestTheCameraShade) {
    AddTopDownCamera(4.0f);
    AddLight({-90, 0, 0}, kWhite, 0.0f, kBlack);
    AddFloor();
    // Six small lamps in a row along x; the camera stands over x = 0, so the two at the ends are left out.
    const glm::vec3 lamps[] = {{-3.0f, 0.3f, 2.5f}, {-1.8f, 0.3f, 0}, {-0.6f, 0.3f, 0},
                               {0.6f, 0.3f, 0},     {1.8f, 0.3f, 0},  {3.0f, 0.3f, 2.5f}};
    for (const glm::vec3& at : lamps) {
        engine::GameObject* lamp = engine::GameObject::Create("Lamp");
        lamp->transform().SetPosition(at);
        auto* light = lamp->AddComponent<engine::Light>();
        light->lightType = engine::LightType::Point;
        light->range = 0.8f;
    }
    const Image shot = Frame();
    EXPECT_GT(GreyAt(shot, -1.8f, 0.0f), 100);
    EXPECT_GT(GreyAt(shot, 1.8f, 0.0f), 100);
    EXPECT_EQ(GreyAt(shot, -3.0f, 2.5f), 0);
    EXPECT_EQ(GreyAt(shot, 3.0f, 2.5f), 0);
}

TEST_F(LightingTest, EachOfOneToFourLampsLightsItsOwnSpot) {
    // Shaders are made per lamp count: every count must light every lamp, in one frame after another.
    AddTopDownCamera(4.0f);
    AddLight({-90, 0, 0}, kWhite, 0.0f, kBlack);
    AddFloor();
    const float xs[] = {-1.8f, -0.6f, 0.6f, 1.8f};
    std::vector<engine::Light*> lights;
    for (const float x : xs) {
        engine::GameObject* lamp = engine::GameObject::Create("Lamp");
        lamp->transform().SetPosition({x, 0.3f, 0});
        auto* light = lamp->AddComponent<engine::Light>();
        light->lightType = engine::LightType::Point;
        light->range = 0.5f;
        lights.push_back(light);
    }
    for (std::size_t count = 1; count <= lights.size(); ++count) {
        for (std::size_t i = 0; i < lights.size(); ++i) lights[i]->SetEnabled(i < count);
        const Image shot = Frame();
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const int grey = GreyAt(shot, xs[i], 0.0f);
            if (i < count) {
                EXPECT_GT(grey, 100) << "lamp " << i << " of " << count;
            } else {
                EXPECT_EQ(grey, 0) << "lamp " << i << " off, " << count << " on";
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Contact darkening and ambient

struct ContactCase {
    const char* what;
    float cubeBottom;
    bool casts, receives;
    bool darkened;
};

TEST_F(LightingTest, WhatStandsOnTheFloorDarkensItAtItsFoot) {
    const ContactCase cases[] = {
        {"resting on the floor", 0.0f, true, true, true},
        {"floating above it", 0.5f, true, true, false},
        {"casting no shadow", 0.0f, false, true, false},
        {"on a floor that receives none", 0.0f, true, false, false},
    };
    for (const ContactCase& c : cases) {
        Restart();
        AddTopDownCamera(3.0f);
        AddLight({-90, 0, 0}, kWhite, 0.6f, {0.4f, 0.4f, 0.4f, 1});  // the sun straight overhead, no shadows
        AddFloor()->receiveShadows = c.receives;
        AddShape("cube", {0, c.cubeBottom + 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}, false)->castShadows = c.casts;
        const Image shot = Frame();
        const int open = GreyAt(shot, 2.5f, 2.5f);
        const int foot = GreyAt(shot, 0.6f, 0.0f);
        if (c.darkened) {
            EXPECT_LT(foot, open - 20) << c.what;
            EXPECT_NEAR(GreyAt(shot, 1.5f, 0.0f), open, 2) << c.what << ": only close by";
        } else {
            EXPECT_NEAR(foot, open, 2) << c.what;
        }
    }
}

TEST_F(LightingTest, ATurnedCubeDarkensTheFloorAlongItsOwnSidesNotItsBounds) {
    AddTopDownCamera(2.0f);
    AddLight({-90, 0, 0}, kWhite, 0.6f, {0.4f, 0.4f, 0.4f, 1});
    AddFloor();
    AddShape("cube", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}, false)->transform().SetEulerAngles({0, 45, 0});
    const Image shot = Frame();
    const int open = GreyAt(shot, 1.8f, 1.8f);
    // Beside a face, just off the cube: darkened.
    EXPECT_LT(GreyAt(shot, 0.45f, 0.45f), open - 20);
    // Inside the cube's axis-aligned bounds (half 0.707), but 0.46 out from its face along the
    // diagonal, beyond the darkening's reach of 0.4: as open as the far floor.
    EXPECT_NEAR(GreyAt(shot, 0.68f, 0.68f), open, 3);
}

TEST_F(LightingTest, AmbientComesFromTheSkyAboveAndTheGroundBelow) {
    struct Face {
        const char* what;
        glm::vec3 cameraAt, cameraEuler;
        float skyShare;  // of the hemisphere light reaching the quad
    };
    const Face faces[] = {
        {"facing up", {0, 3, 0}, {-90, 0, 0}, 1.0f},
        {"facing down", {0, -3, 0}, {90, 0, 0}, 0.0f},
        {"upright", {0, 0, 3}, {0, 0, 0}, 0.5f},
    };
    const glm::vec4 sky{0.8f, 0.8f, 0.8f, 1}, ground{0.3f, 0.3f, 0.3f, 1};
    for (const Face& f : faces) {
        Restart();
        engine::Camera* camera = AddCamera(f.cameraAt, kBlack);
        camera->transform().SetEulerAngles(f.cameraEuler);
        engine::Light* light = AddLight({0, 0, 0}, kWhite, 0.0f, kBlack);
        light->skyColor = sky;
        light->groundColor = ground;
        // A quad facing the camera: the camera's own rotation turns it to face back along the view.
        engine::MeshRenderer* quad = AddShape("quad", {0, 0, 0}, kWhite, false, glm::vec3(4.0f));
        quad->transform().SetEulerAngles(f.cameraEuler);
        const float radiance = Linear(sky.g) * f.skyShare + Linear(ground.g) * (1.0f - f.skyShare);
        const std::uint8_t shown = Bytes(glm::vec4(DisplayedLit(radiance))).g;
        EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Rgba{shown, shown, shown, 255})) << f.what;
    }
}

TEST_F(LightingTest, SpecularMaterialsShowAHighlightTowardsTheLight) {
    std::vector<int> centre;
    for (const float specular : {0.0f, 0.5f}) {
        Restart();
        AddCamera({0, 0, 3}, kBlack);
        AddLight({0, 0, 0}, kWhite, 0.4f, kBlack);  // from behind the camera: the highlight faces it
        AddShape("sphere", {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, false)->material.specular = specular;
        centre.push_back(At(Frame(), 0.5f, 0.5f).g);
    }
    EXPECT_GT(centre[1], centre[0] + 20);
}

// ---------------------------------------------------------------------------
// Anti-aliasing and textures

// Pixels neither background nor surface: what smoothing leaves along an edge.
int InBetween(const Image& shot) {
    int n = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const int g = shot.GetPixel(x, y).g;
            if (g > 30 && g < 225) ++n;
        }
    }
    return n;
}

TEST_F(LightingTest, ADiagonalEdgeGetsInBetweenValuesAndNoneWithoutAntiAliasing) {
    using Mode = engine::gl::GlBackend::Antialiasing;
    for (const Mode mode : {Mode::Multisample, Mode::Fxaa, Mode::None}) {
        Restart();
        auto* backend = dynamic_cast<engine::gl::GlBackend*>(&renderer->backend());
        ASSERT_NE(backend, nullptr);
        backend->UseAntialiasing(mode);
        AddCamera({0, 0, 5}, kBlack);
        engine::MeshRenderer* quad = AddShape("quad", {0, 0, 0}, kWhite, true, glm::vec3(2.5f));
        quad->transform().SetEulerAngles({0, 0, 30});
        engine::UiDrawList::Frame().Add({{0, 0}, {8, 8}, kWhite});  // UI over it stays hard-edged
        const Image shot = Frame();
        const char* what = mode == Mode::Multisample ? "multisampled" : mode == Mode::Fxaa ? "fxaa" : "none";
        if (mode == Mode::None) {
            EXPECT_EQ(InBetween(shot), 0) << what;
        } else {
            EXPECT_GT(InBetween(shot), 20) << what;  // four edges, tens of pixels each
        }
        EXPECT_EQ(shot.GetPixel(3, kHeight - 4).g, 255) << what;
        EXPECT_EQ(shot.GetPixel(8, kHeight - 4).g, 0) << what;
        EXPECT_EQ(shot.GetPixel(kWidth / 2, kHeight / 2).g, 255) << what;  // inside, untouched
    }
}

TEST_F(LightingTest, TheBasicPathDrawsWithoutAntiAliasing) {
    AddCamera({0, 0, 5}, kBlack);
    AddShape("quad", {0, 0, 0}, kWhite, true, glm::vec3(2.5f))->transform().SetEulerAngles({0, 0, 30});
    EXPECT_GT(InBetween(Frame()), 20);
    renderer->SetBasicPath(true);
    EXPECT_EQ(InBetween(Frame()), 0);
}

// A square of 1-texel black and white checks.
std::shared_ptr<const engine::Sprite> Checks(int size) {
    auto image = std::make_shared<Image>(size, size, Image::Format::RGBA32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            image->SetPixel(x, y, {v, v, v, 255});
        }
    }
    return std::make_shared<const engine::Sprite>("checks", image);
}

TEST_F(LightingTest, FineChecksSeenFromAfarAverageToAnEvenSrgbMidGrey) {
    // 64 texels across 8 pixels: only mipmaps give each pixel the mean of its texels, and only
    // averaging in linear light gives the grey that half black and half white looks like (sRGB 188).
    engine::Camera* camera = AddCamera({0, 0, 5}, kBlack);
    camera->orthographic = true;
    camera->orthographicSize = 3.0f;  // 48 pixels over 6 units: a unit is 8 pixels
    AddShape("quad", {0, 0, 0}, kWhite, true)->material.texture = Checks(64);
    const Image shot = Frame();
    const int cx = kWidth / 2, cy = kHeight / 2;
    for (int y = cy - 2; y < cy + 2; ++y) {
        for (int x = cx - 2; x < cx + 2; ++x) EXPECT_NEAR(shot.GetPixel(x, y).g, 188, 6) << x << ", " << y;
    }
    // Close up, the checks are still there.
    camera->orthographicSize = 0.1f;
    const Image close = Frame();
    int darkest = 255, brightest = 0;
    for (int y = cy - 4; y < cy + 4; ++y) {
        for (int x = cx - 4; x < cx + 4; ++x) {
            darkest = std::min(darkest, static_cast<int>(close.GetPixel(x, y).g));
            brightest = std::max(brightest, static_cast<int>(close.GetPixel(x, y).g));
        }
    }
    EXPECT_GT(brightest - darkest, 60);  // edge smoothing softens them a little
}

// ---------------------------------------------------------------------------
// Scene files

std::unique_ptr<engine::Scene> Read(const std::string& light) {
    const auto document = nlohmann::json::parse(R"({"objects": [{"name": "L", "components": [)" + light + "]}]}");
    return engine::ReadSceneJson(document, "lights.json", "lights", 0, "");
}

TEST(LightFile, NamesItsTypeAndOlderLightsStayDirectionalWithADerivedHemisphere) {
    const auto lamp = Read(R"({"type": "Light", "lightType": "Point", "range": 3.5, "intensity": 2})");
    const auto* light = lamp->FindByPath("L")->GetComponent<engine::Light>();
    EXPECT_EQ(light->lightType, engine::LightType::Point);
    EXPECT_FLOAT_EQ(light->range, 3.5f);

    const auto old = Read(R"({"type": "Light", "intensity": 0.75, "ambientColor": [0.5, 0.5, 0.55, 1]})");
    const auto* sun = old->FindByPath("L")->GetComponent<engine::Light>();
    EXPECT_EQ(sun->lightType, engine::LightType::Directional);
    EXPECT_FALSE(sun->shadows);
    const engine::Light::Lighting l = sun->lighting();
    const glm::vec3 flat(Linear(0.5f), Linear(0.5f), Linear(0.55f));
    EXPECT_GT(l.sky.b, flat.b);     // brighter from above
    EXPECT_LT(l.ground.b, flat.b);  // darker from below
    EXPECT_NEAR((l.sky.b + l.ground.b) * 0.5f, flat.b, flat.b * 0.05f);  // a wall keeps about what it had

    EXPECT_THROW(Read(R"({"type": "Light", "lightType": "Spot"})"), engine::SceneLoadError);
}

}  // namespace
}  // namespace roomy_test
