#include "engine/render/detail/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image.h>

#include "RenderFixture.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/render/gl/detail/GlBackend.h"

namespace roomy_test {
namespace {

using engine::Image;
using engine::Rgba;

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kSky{0.2f, 0.4f, 0.6f, 1.0f};

// A 4 x 4 picture with a 2 x 2 block of its own colour in each corner (red, green
// / blue, white), so bilinear sampling inside a block gives that colour exactly.
std::shared_ptr<const Image> Corners() {
    const Rgba blocks[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}}, {{0, 0, 255, 255}, {255, 255, 255, 255}}};
    auto image = std::make_shared<Image>(4, 4, Image::Format::RGBA32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) image->SetPixel(x, y, blocks[y / 2][x / 2]);
    }
    return image;
}

TEST_F(RenderTest, RedUnlitCubeShowsRedInTheMiddleAndTheClearColourAtTheCorners) {
    AddCamera({0, 0, 5}, kSky);
    AddShape("cube", {0, 0, 0}, kRed);
    const Image shot = Frame();
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Bytes(kRed)));
    for (const auto& [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
        EXPECT_TRUE(Near(At(shot, fx, fy), Bytes(kSky))) << fx << ", " << fy;
    }
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

TEST_F(RenderTest, ObjectsOffCentreLandWhereTheCameraProjectsThem) {
    engine::Camera* camera = AddCamera({0, 0, 5}, kSky);
    AddShape("cube", {1.2f, 0.8f, 0}, kRed, true, glm::vec3(0.3f));
    const Image shot = Frame();
    // The screen counts y from the bottom, the capture from the top.
    const glm::vec3 p = camera->WorldToScreenPoint({1.2f, 0.8f, 0});
    EXPECT_TRUE(Near(shot.GetPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)), Bytes(kRed)));
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Bytes(kSky)));
}

TEST_F(RenderTest, NearerSurfacesHideFartherOnesWhateverTheOrder) {
    AddCamera({0, 0, 5}, kSky);
    AddShape("cube", {0, 0, 0}, kGreen, true, glm::vec3(0.5f));  // nearer, added first
    AddShape("cube", {0, 0, -3}, kRed, true, {20, 20, 1});        // a wall behind it, added last
    const Image shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Bytes(kGreen)));
    EXPECT_TRUE(Near(At(shot, 0.05f, 0.05f), Bytes(kRed)));
}

struct FaceCase {
    const char* mesh;
    glm::vec3 cameraAt;
    glm::vec3 cameraEuler;
    bool seen;
};

TEST_F(RenderTest, ClosedMeshesAreCulledFromInsideOpenOnesShowBothSides) {
    const FaceCase cases[] = {
        {"cube", {0, 0, 0}, {0, 0, 0}, false},    // inside a closed cube: only back faces
        {"sphere", {0, 0, 0}, {0, 0, 0}, false}, {"cube", {0, 0, 3}, {0, 0, 0}, true},
        {"plane", {0, -2, 0}, {90, 0, 0}, true},  // a floor seen from below
        {"plane", {0, 2, 0}, {-90, 0, 0}, true}, {"quad", {0, 0, -2}, {0, 180, 0}, true},  // a quad seen from behind
    };
    for (const FaceCase& c : cases) {
        Restart();
        engine::Camera* camera = AddCamera(c.cameraAt, kSky);
        camera->transform().SetEulerAngles(c.cameraEuler);
        AddShape(c.mesh, {0, 0, 0}, kRed);
        const Image shot = Frame();
        EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Bytes(c.seen ? kRed : kSky))) << c.mesh;
    }
}

TEST_F(RenderTest, MirroredObjectsShowTheirLitOutside) {
    AddCamera({0, 0, 4}, kSky);
    AddLight({0, 0, 0}, glm::vec4(1), 1.0f, glm::vec4(0, 0, 0, 1));  // shining along -Z, from the camera's side
    AddShape("cube", {0, 0, 0}, glm::vec4(1), false, {-1, 1, 1});
    const Image shot = Frame();
    const std::uint8_t lit = Bytes(glm::vec4(DisplayedLit(1.0f))).r;
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Rgba{lit, lit, lit, 255}));
}

struct LightCase {
    const char* what;
    glm::vec3 lightEuler;  // the light shines along its forward (-Z)
    float intensity;
    glm::vec4 ambient;  // sRGB, as a scene writes it
    bool unlit;
    float linear;  // linear radiance off a white quad facing the camera (unlit: the colour shown)
};

TEST_F(RenderTest, LambertAndAmbientAddUpInLinearLightThenTheToneCurve) {
    const float cos60 = 0.5f;
    const float grey = Linear(0.5f);  // the ambient below, linearised
    const LightCase cases[] = {
        {"light from the camera side", {0, 0, 0}, 1.0f, {0, 0, 0, 1}, false, 1.0f},
        {"half intensity", {0, 0, 0}, 0.5f, {0, 0, 0, 1}, false, 0.5f},
        {"light from behind: ambient only", {0, 180, 0}, 1.0f, {0.5f, 0.5f, 0.5f, 1}, false, grey},
        {"60 degrees off the normal", {0, 60, 0}, 1.0f, {0, 0, 0, 1}, false, cos60},
        {"ambient adds", {0, -60, 0}, 1.0f, {0.5f, 0.5f, 0.5f, 1}, false, cos60 + grey},
        {"light from below: nothing but ambient", {90, 0, 0}, 1.0f, {0.5f, 0.5f, 0.5f, 1}, false, grey},
        {"three times as bright rolls off below white", {0, 0, 0}, 3.0f, {0, 0, 0, 1}, false, 3.0f},
    };
    for (const LightCase& c : cases) {
        Restart();
        AddCamera({0, 0, 3}, kSky);
        AddLight(c.lightEuler, glm::vec4(1), c.intensity, c.ambient);
        AddShape("quad", {0, 0, 0}, glm::vec4(1), c.unlit, glm::vec3(4.0f));
        const Image shot = Frame();
        const std::uint8_t shown = Bytes(glm::vec4(DisplayedLit(c.linear))).r;
        EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Rgba{shown, shown, shown, 255})) << c.what;
        EXPECT_LT(At(shot, 0.5f, 0.5f).r, 255) << c.what;  // the curve never clips
    }
}

TEST_F(RenderTest, UnlitSurfacesShowTheirColourAsWrittenWhateverTheLight) {
    for (const float exposure : {1.0f, 3.0f}) {
        Restart();
        AddCamera({0, 0, 3}, kSky);
        AddLight({0, 0, 0}, glm::vec4(1), 2.0f, {0.5f, 0.5f, 0.5f, 1})->exposure = exposure;
        AddShape("quad", {0, 0, 0}, {0.5f, 0.25f, 1.0f, 1}, true, glm::vec3(4.0f));
        EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Bytes({0.5f, 0.25f, 1.0f, 1}))) << exposure;
    }
}

TEST_F(RenderTest, ExposureScalesLitSurfacesBeforeTheCurve) {
    for (const float exposure : {0.5f, 1.0f, 2.0f}) {
        Restart();
        AddCamera({0, 0, 3}, kSky);
        AddLight({0, 0, 0}, glm::vec4(1), 0.5f, {0, 0, 0, 1})->exposure = exposure;
        AddShape("quad", {0, 0, 0}, glm::vec4(1), false, glm::vec3(4.0f));
        const std::uint8_t shown = Bytes(glm::vec4(DisplayedLit(0.5f, exposure))).r;
        EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Rgba{shown, shown, shown, 255})) << exposure;
    }
}

TEST_F(RenderTest, WithoutALightTheDefaultLightsSurfacesFacingUpAndFront) {
    AddCamera({0, 0, 3}, kSky);
    AddShape("quad", {0, 0, 0}, glm::vec4(1), false, glm::vec3(4.0f));
    const engine::Light::Lighting d = engine::Light::Defaults();
    const Image shot = Frame();
    // A wall facing the camera: half the sky and half the ground, plus the sun at its angle.
    const glm::vec3 radiance = (d.sky + d.ground) * 0.5f +
                               d.color * glm::max(glm::dot(glm::vec3(0, 0, 1), d.toLight), 0.0f);
    const glm::vec4 shown(DisplayedLit(radiance.r), DisplayedLit(radiance.g), DisplayedLit(radiance.b), 1.0f);
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Bytes(shown)));
    // Soft and from above the viewer: a floor is lit more than a wall facing the camera, and nothing saturates.
    EXPECT_GT(d.toLight.y, d.toLight.z);
    EXPECT_GT(d.toLight.z, 0.0f);
    EXPECT_LT(glm::max(shown.r, glm::max(shown.g, shown.b)), 1.0f);
    EXPECT_GT(d.sky.b, d.sky.r);  // a cool ambient
    EXPECT_GT(d.sky.b, d.ground.b);  // brighter from above
}

struct MaskCase {
    int cullingMask;
    int layer;
    bool drawn;
};

TEST_F(RenderTest, CamerasDrawOnlyTheLayersInTheirCullingMask) {
    const MaskCase cases[] = {
        {-1, 0, true}, {-1, 31, true}, {1 << 3, 3, true}, {~(1 << 3), 3, false}, {1 << 3, 0, false}, {0, 0, false},
    };
    for (const MaskCase& c : cases) {
        Restart();
        AddCamera({0, 0, 5}, kSky)->cullingMask = c.cullingMask;
        AddShape("cube", {0, 0, 0}, kRed)->gameObject().layer = c.layer;
        const Image shot = Frame();
        EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Bytes(c.drawn ? kRed : kSky)))
            << "mask " << c.cullingMask << " layer " << c.layer;
    }
}

TEST_F(RenderTest, DisabledRenderersAndInactiveObjectsDrawNothing) {
    AddCamera({0, 0, 5}, kSky);
    engine::MeshRenderer* cube = AddShape("cube", {0, 0, 0}, kRed);
    cube->SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Bytes(kSky)));
    cube->SetEnabled(true);
    EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Bytes(kRed)));
    cube->gameObject().SetActive(false);
    EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Bytes(kSky)));
}

TEST_F(RenderTest, TransparentMaterialsBlendOverWhatIsBehind) {
    AddCamera({0, 0, 5}, glm::vec4(0, 0, 0, 1));
    AddShape("quad", {0, 0, 0}, {1, 0, 0, 0.5f}, true, glm::vec3(3.0f));  // half-clear red in front
    AddShape("quad", {0, 0, -1}, {0, 0, 1, 1}, true, glm::vec3(10.0f));  // opaque blue behind
    const Rgba centre = At(Frame(), 0.5f, 0.5f);
    EXPECT_TRUE(Near(centre, Rgba{128, 0, 128, 255}, 3));
}

TEST_F(RenderTest, MaterialTexturesAreUprightAndMultipliedByTheColour) {
    // An orthographic camera whose view is exactly the 1 x 1 quad.
    engine::Screen::width = engine::Screen::height = 32;
    engine::Camera* camera = AddCamera({0, 0, 2}, kSky);
    camera->orthographic = true;
    camera->orthographicSize = 0.5f;
    engine::MeshRenderer* quad = AddShape("quad", {0, 0, 0}, glm::vec4(1));
    quad->material.texture = std::make_shared<const engine::Sprite>("corners", Corners());
    Image shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.25f, 0.25f), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.25f), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.25f, 0.75f), Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.75f), Rgba{255, 255, 255, 255}));

    quad->material.color = {0.5f, 1, 1, 1};
    shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.75f), Rgba{128, 255, 255, 255}));
}

TEST_F(RenderTest, MidToneTexelsComeBackAsStoredOnAnUnlitSurface) {
    // Texels are sRGB and the picture is sRGB: whatever the texture is decoded with on the way, an
    // unlit white surface shows each texel as it was stored (a decode left out shows 128 as 188,
    // one done twice as 55), darks included, where the curve is steepest.
    const std::uint8_t levels[] = {8, 30, 60, 128, 200, 240};
    for (const std::uint8_t v : levels) {
        Restart();
        engine::Screen::width = engine::Screen::height = 16;
        engine::Camera* camera = AddCamera({0, 0, 2}, kSky);
        camera->orthographic = true;
        camera->orthographicSize = 0.5f;
        auto image = std::make_shared<Image>(4, 4, Image::Format::RGB24);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) image->SetPixel(x, y, {v, static_cast<std::uint8_t>(255 - v), v, 255});
        }
        AddShape("quad", {0, 0, 0}, glm::vec4(1))->material.texture = std::make_shared<const engine::Sprite>("grey",
                                                                                                             image);
        const Rgba centre = At(Frame(), 0.5f, 0.5f);
        EXPECT_TRUE(Near(centre, Rgba{v, static_cast<std::uint8_t>(255 - v), v, 255}, 2)) << "texel " << int(v);
    }
}

TEST_F(RenderTest, SubMeshesUseTheirOwnMaterialsAndFallBackToTheFirst) {
    // Two quads side by side as one mesh with two sub-meshes, and a third without a material of its own.
    engine::Mesh left = engine::Mesh::Quad(), right = engine::Mesh::Quad(), top = engine::Mesh::Quad();
    engine::Mesh mesh = engine::MergeMeshes({{&left, glm::translate(glm::mat4(1), glm::vec3(-0.5f, -0.25f, 0))},
                                             {&right, glm::translate(glm::mat4(1), glm::vec3(0.5f, -0.25f, 0))},
                                             {&top, glm::translate(glm::mat4(1), glm::vec3(0, 0.75f, 0))}});
    mesh.subMeshes = {{0, 6}, {6, 6}, {12, 6}};
    engine::Screen::width = 64;
    engine::Screen::height = 64;
    engine::Camera* camera = AddCamera({0, 0, 2}, kSky);
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    engine::MeshRenderer* shape = AddShape("quad", {0, 0, 0}, kRed);
    shape->GetComponent<engine::MeshFilter>()->SetMesh(std::make_shared<engine::Mesh>(mesh));
    shape->materials = {engine::Material{kGreen, nullptr, true}, engine::Material{{0, 0, 1, 1}, nullptr, true}};
    const Image shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.25f, 0.6f), Bytes(kGreen)));
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.6f), Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.15f), Bytes(kRed)));
}

TEST_F(RenderTest, SpritesStandOneUnitHighAsWideAsTheirAspectAndTinted) {
    engine::Screen::width = engine::Screen::height = 64;
    engine::Camera* camera = AddCamera({0, 0, 2}, kSky);
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;  // the view spans -1..1 both ways
    auto wide = std::make_shared<const Image>(4, 2, Image::Format::RGBA32, std::vector<std::uint8_t>(4 * 2 * 4, 255));
    engine::GameObject* object = engine::GameObject::Create("Sprite");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::make_shared<const engine::Sprite>("wide", wide);
    sprite->color = {1, 1, 0, 1};
    const Image shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.05f, 0.5f), Rgba{255, 255, 0, 255}));  // x = -0.9: inside the 2-wide sprite
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.2f), Bytes(kSky)));  // y = 0.6: above its one unit
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.7f), Rgba{255, 255, 0, 255}));
}

// ---------------------------------------------------------------------------
// Render textures

struct TargetFormatCase {
    Image::Format format;
    int bytesPerPixel;
};

TEST_F(RenderTest, ACameraWithATargetTextureRendersIntoItNotTheScreen) {
    for (const TargetFormatCase c : {TargetFormatCase{Image::Format::RGBA32, 4}, {Image::Format::RGB24, 3}}) {
        Restart();
        AddCamera({0, 0, 5}, kSky, "Screen Camera")->cullingMask = ~(1 << 4);
        engine::Camera* offscreen = AddCamera({0, 0, 5}, {0, 0, 1, 0}, "Target Camera");  // clears to clear blue
        offscreen->gameObject().tag = "Untagged";
        offscreen->cullingMask = 1 << 4;
        offscreen->targetTexture = std::make_shared<engine::RenderTexture>(40, 30);
        AddShape("cube", {0, 0, 0}, kRed)->gameObject().layer = 4;  // only the target camera sees it

        const Image screen = Frame();
        EXPECT_TRUE(Near(At(screen, 0.5f, 0.5f), Bytes(kSky)));

        const Image read = offscreen->targetTexture->ReadPixels(c.format);
        ASSERT_EQ(read.width, 40);
        ASSERT_EQ(read.height, 30);
        ASSERT_EQ(read.format, c.format);
        ASSERT_EQ(read.pixels.size(), 40u * 30u * static_cast<unsigned>(c.bytesPerPixel));
        // Through the PNG path: what a screenshot tool writes is what was drawn.
        const std::vector<std::uint8_t> png = engine::EncodePng(read);
        int w = 0, h = 0, channels = 0;
        stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 0);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(w, 40);
        EXPECT_EQ(h, 30);
        EXPECT_EQ(channels, c.bytesPerPixel);
        const Image back(w, h, c.format, std::vector<std::uint8_t>(decoded, decoded + read.pixels.size()));
        stbi_image_free(decoded);

        const bool alpha = c.format == Image::Format::RGBA32;
        EXPECT_TRUE(Near(At(back, 0.5f, 0.5f), Bytes(kRed)));
        EXPECT_TRUE(Near(At(back, 0.0f, 0.0f), Rgba{0, 0, 255, static_cast<std::uint8_t>(alpha ? 0 : 255)}));
        EXPECT_EQ(back.pixels, read.pixels);
    }
}

TEST_F(RenderTest, CameraRenderDrawsADisabledCameraIntoItsTargetOnDemand) {
    engine::Camera* camera = AddCamera({0, 0, 5}, kSky);
    camera->targetTexture = std::make_shared<engine::RenderTexture>(20, 20);
    camera->SetEnabled(false);  // as a screenshot tool keeps its camera
    AddShape("cube", {0, 0, 0}, kRed);
    Frame();
    camera->Render();
    const Image read = camera->targetTexture->ReadPixels(Image::Format::RGBA32);
    EXPECT_TRUE(Near(At(read, 0.5f, 0.5f), Bytes(kRed)));
    EXPECT_TRUE(Near(At(read, 0.0f, 1.0f), Bytes(kSky)));
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

// ---------------------------------------------------------------------------
// Several cameras

struct DepthCase {
    int roomDepth;  // clears to the sky, draws a red cube on layer 1
    int overlayDepth;  // clearColor = false, draws a green cube on layer 2 behind the red one
    glm::vec4 centre;
};

TEST_F(RenderTest, CamerasDrawInDepthOrderAndALaterOneWithoutClearDrawsOver) {
    const DepthCase cases[] = {
        {0, 1, kGreen},  // the overlay comes second: its depth clear lets the farther cube show
        {1, 0, kRed},  // the room comes second and clears the overlay away
        {-5, 7, kGreen},
    };
    for (const DepthCase& c : cases) {
        Restart();
        engine::Camera* room = AddCamera({0, 0, 5}, kSky, "Room Camera");
        room->depth = c.roomDepth;
        room->cullingMask = 1 << 1;
        engine::Camera* overlay = AddCamera({0, 0, 5}, {1, 0, 1, 1}, "Overlay Camera");
        overlay->depth = c.overlayDepth;
        overlay->clearColor = false;
        overlay->cullingMask = 1 << 2;
        AddShape("cube", {0, 0, 0}, kRed, true, glm::vec3(1.0f))->gameObject().layer = 1;
        // Big enough that smoothing its edges leaves the middle alone.
        AddShape("cube", {0, 0, -3}, kGreen, true, glm::vec3(1.2f))->gameObject().layer = 2;
        const Image shot = Frame();
        EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Bytes(c.centre))) << c.roomDepth << " / " << c.overlayDepth;
        // Only the room camera clears colour, so its sky shows wherever nothing was drawn.
        EXPECT_TRUE(Near(At(shot, 0.0f, 0.0f), Bytes(kSky)));
    }
}

TEST_F(RenderTest, WithNoCameraTheScreenIsBlack) {
    AddShape("cube", {0, 0, 0}, kRed);
    EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Rgba{0, 0, 0, 255}));
}

// ---------------------------------------------------------------------------
// UI quads

TEST_F(RenderTest, UiQuadsDrawOverTheCamerasInOrderAndLastOnlyOneFrame) {
    AddCamera({0, 0, 5}, kSky);
    AddShape("quad", {0, 0, 0}, kRed, true, glm::vec3(20.0f));
    engine::UiDrawList& ui = engine::UiDrawList::Frame();
    ui.Clear();
    // The top-left quarter: screen pixels count from the bottom left.
    ui.Add({{0, kHeight / 2.0f}, {kWidth / 2.0f, kHeight}, {1, 1, 0, 1}});
    // Then a half-clear black one over the right half of the bottom.
    ui.Add({{kWidth / 2.0f, 0}, {kWidth, kHeight / 2.0f}, {0, 0, 0, 0.5f}});
    // And a green one over part of the yellow, which must come out on top.
    ui.Add({{0, kHeight * 0.75f}, {kWidth / 4.0f, kHeight}, kGreen});
    Image shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.4f, 0.4f), Rgba{255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.1f, 0.1f), Bytes(kGreen)));
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.75f), Rgba{128, 0, 0, 255}, 3));
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.25f), Bytes(kRed)));
    EXPECT_TRUE(ui.quads().empty());

    shot = Frame();  // nothing added this frame
    EXPECT_TRUE(Near(At(shot, 0.1f, 0.1f), Bytes(kRed)));
}

TEST_F(RenderTest, UiImagesAreUprightAndTheirUvRectsPickParts) {
    AddCamera({0, 0, 5}, kSky);
    const std::shared_ptr<const Image> corners = Corners();
    engine::UiDrawList& ui = engine::UiDrawList::Frame();
    ui.Clear();
    // The whole picture on the left half; only its bottom-right pixel on the right half.
    ui.Add({{0, 0}, {kWidth / 2.0f, kHeight}, glm::vec4(1), corners});
    ui.Add({{kWidth / 2.0f, 0}, {kWidth, kHeight}, {1, 0, 1, 1}, corners, {0.5f, 0.5f}, {1, 1}});
    const Image shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.1f, 0.15f), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.4f, 0.15f), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.1f, 0.85f), Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 0.4f, 0.85f), Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.5f), Rgba{255, 0, 255, 255}));  // white tinted magenta
}

// ---------------------------------------------------------------------------
// Robustness and caching

TEST_F(RenderTest, AMeshWithIndicesPastItsVerticesIsSkippedWithOneError) {
    AddCamera({0, 0, 5}, kSky);
    auto broken = std::make_shared<engine::Mesh>(engine::Mesh::Cube());
    broken->name = "broken";
    broken->indices.back() = 999;
    engine::MeshRenderer* shape = AddShape("cube", {0, 0, 0}, kRed);
    shape->GetComponent<engine::MeshFilter>()->SetMesh(broken);
    EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Bytes(kSky)));
    Frame();
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    // Fixed and marked: drawn again.
    broken->indices.back() = 0;
    broken->MarkModified();
    EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Bytes(kRed)));
}

TEST_F(RenderTest, ARuntimeMeshIsUploadedAgainAfterItChanges) {
    AddCamera({0, 0, 5}, kSky);
    auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Cube());
    engine::MeshRenderer* shape = AddShape("cube", {0, 0, 0}, kRed);
    shape->GetComponent<engine::MeshFilter>()->SetMesh(mesh);
    EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Bytes(kRed)));
    for (glm::vec3& v : mesh->vertices) v += glm::vec3(1.5f, 0, 0);  // same counts: needs the mark
    mesh->MarkModified();
    const Image shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), Bytes(kSky)));
}

TEST_F(RenderTest, GpuCopiesGoWithTheMeshesImagesAndTargetsTheyCameFrom) {
    auto* backend = dynamic_cast<engine::gl::GlBackend*>(&renderer->backend());
    ASSERT_NE(backend, nullptr);
    engine::Camera* camera = AddCamera({0, 0, 5}, kSky);
    engine::MeshRenderer* shape = AddShape("cube", {0, 0, 0}, kRed);
    shape->GetComponent<engine::MeshFilter>()->SetMesh(std::make_shared<engine::Mesh>(engine::Mesh::Sphere()));
    camera->targetTexture = std::make_shared<engine::RenderTexture>(8, 8);
    engine::UiDrawList::Frame().Add({{0, 0}, {4, 4}, glm::vec4(1), Corners()});
    Frame();
    const auto before = backend->counts();
    EXPECT_EQ(before.meshes, 1u);
    EXPECT_EQ(before.textures, 1u);
    EXPECT_EQ(before.targets, 1u);

    shape->GetComponent<engine::MeshFilter>()->SetMesh(nullptr);
    camera->targetTexture.reset();
    Frame();  // the UI quad's image went with last frame's list
    const auto after = backend->counts();
    EXPECT_EQ(after.meshes, 0u);
    EXPECT_EQ(after.textures, 0u);
    EXPECT_EQ(after.targets, 0u);
}

}  // namespace
}  // namespace roomy_test

namespace roomy_test {
namespace {

// Lines the renderer wrote since `since` ("Renderer: headless OpenGL 3.3 (...)" or "Renderer: null (...)").
int RendererLines(std::size_t since) {
    int n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.sequence >= since && line.text.rfind("Renderer: ", 0) == 0) ++n;
    }
    return n;
}

TEST(HeadlessRenderer, DrawsOnlyWhenPixelsAreAskedForAndThenShowsTheLastFrame) {
    engine::Log::SetEcho(false);
    const std::size_t start = engine::Log::NextSequence();
    const int savedWidth = engine::Screen::width, savedHeight = engine::Screen::height;
    {
        engine::World world;
        world.CreateScene("headless");
        auto renderer = engine::Renderer::CreateHeadless(32, 24);
        world.AddSubsystem(renderer.get());
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0, 0, 5});
        camera->AddComponent<engine::Camera>()->backgroundColor = kSky;
        engine::GameObject* cube = engine::GameObject::Create("Cube");
        cube->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Load("cube");
        cube->AddComponent<engine::MeshRenderer>()->material = {kRed, nullptr, true};

        for (int i = 0; i < 3; ++i) world.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(RendererLines(start), 0);  // no context yet: frames only kept draw data

        cube->transform().SetPosition({10, 0, 0});  // out of view in the last frame
        engine::UiDrawList::Frame().Add({{0, 0}, {32, 12}, kGreen});
        world.RunFrame(1.0f / 60.0f);
        const Image shot = renderer->CaptureScreen(Image::Format::RGBA32);
        EXPECT_EQ(RendererLines(start), 1);
        EXPECT_EQ(shot.width, 32);
        EXPECT_EQ(shot.height, 24);
        if (!renderer->isNull()) {
            EXPECT_TRUE(Near(shot.GetPixel(16, 6), Bytes(kSky)));  // the cube had moved away
            EXPECT_TRUE(Near(shot.GetPixel(16, 20), Bytes(kGreen)));  // the last frame's UI
        }
        EXPECT_EQ(renderer->CaptureScreen(Image::Format::RGBA32).pixels, shot.pixels);
        EXPECT_EQ(RendererLines(start), 1);
        world.RemoveSubsystem(renderer.get());
    }
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace roomy_test
