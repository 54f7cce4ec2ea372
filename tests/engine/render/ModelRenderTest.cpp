// A model on screen: its own textures the right way up and its vertex colours on its surfaces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GlbBuilder.h"
#include "RenderFixture.h"
#include "engine/render/detail/GlbMesh.h"

namespace roomy_test {
namespace {

using engine::Image;
using engine::Rgba;

// Two squares side by side facing the camera (+z), each a primitive with its own unlit material:
// the left one textured red above blue, the right one white with vertex colour 0.25 (linear).
std::string SidesModel() {
    GlbBuilder b;
    Image picture(4, 4, Image::Format::RGBA32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, y < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
    }
    const int texture = b.Texture(picture);
    const nlohmann::json unlit = {{"KHR_materials_unlit", nlohmann::json::object()}};
    b.Add("materials",
          {{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}}, {"extensions", unlit}});
    b.Add("materials", {{"extensions", unlit}});
    // glTF uvs: v = 0 is the image's top row.
    const int leftPositions = b.Vec3({{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}});
    const int leftUv = b.Vec2({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    const int rightPositions = b.Vec3({{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}});
    const int grey = b.Accessor(std::vector<glm::vec4>(4, glm::vec4(0.25f, 0.25f, 0.25f, 1.0f)), kGlFloat, "VEC4");
    const int indices = b.Indices({0, 1, 2, 0, 2, 3});
    b.Add("meshes", {{"primitives",
                      {{{"attributes", {{"POSITION", leftPositions}, {"TEXCOORD_0", leftUv}}},
                        {"indices", indices},
                        {"material", 0}},
                       {{"attributes", {{"POSITION", rightPositions}, {"COLOR_0", grey}}},
                        {"indices", indices},
                        {"material", 1}}}}});
    b.Add("nodes", {{"mesh", 0}});
    b.Add("scenes", {{"nodes", {0}}});
    return b.Bytes();
}

TEST_F(RenderTest, AModelShowsItsTexturesUprightAndItsVertexColours) {
    engine::Screen::width = engine::Screen::height = 64;
    engine::Camera* camera = AddCamera({0, 0, 2}, glm::vec4(0, 0, 0, 1));
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    engine::MeshRenderer* shape = AddShape("quad", {0, 0, 0}, glm::vec4(0, 1, 0, 1));
    shape->GetComponent<engine::MeshFilter>()->SetMesh(
        std::make_shared<engine::Mesh>(engine::MeshFromGlb(SidesModel(), "", "models/sides.glb")));
    const Image shot = Frame();
    EXPECT_TRUE(Near(At(shot, 0.25f, 0.2f), Rgba{255, 0, 0, 255})) << "top left";
    EXPECT_TRUE(Near(At(shot, 0.25f, 0.8f), Rgba{0, 0, 255, 255})) << "bottom left";
    // Linear 0.25 shows as sRGB 137, the model's white material times its vertex colour.
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.5f), Rgba{137, 137, 137, 255})) << "right";

    // A scene's material for a sub-mesh replaces the model's, and vertex colours still apply.
    shape->materials = {engine::Material{{0, 1, 0, 1}, nullptr, true}, engine::Material{{1, 0, 0, 1}, nullptr, true}};
    const Image replaced = Frame();
    EXPECT_TRUE(Near(At(replaced, 0.25f, 0.2f), Rgba{0, 255, 0, 255})) << "left";
    EXPECT_TRUE(Near(At(replaced, 0.75f, 0.5f), Rgba{137, 0, 0, 255})) << "right";
}

// One unlit square filling the view whose uvs run twice across a texture red on its left half
// and blue on its right: model uvs run in metres, so a texture repeats over a large piece.
std::string TwiceAcrossModel() {
    GlbBuilder b;
    Image picture(4, 4, Image::Format::RGBA32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
    }
    const int texture = b.Texture(picture);
    b.Add("materials", {{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}},
                        {"extensions", {{"KHR_materials_unlit", nlohmann::json::object()}}}});
    const int positions = b.Vec3({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    const int uv = b.Vec2({{0, 1}, {2, 1}, {2, 0}, {0, 0}});
    b.Add("meshes", {{"primitives",
                      {{{"attributes", {{"POSITION", positions}, {"TEXCOORD_0", uv}}},
                        {"indices", b.Indices({0, 1, 2, 0, 2, 3})},
                        {"material", 0}}}}});
    b.Add("nodes", {{"mesh", 0}});
    b.Add("scenes", {{"nodes", {0}}});
    return b.Bytes();
}

TEST_F(RenderTest, AModelsTextureRepeatsWhereItsUvsRunPastOne) {
    engine::Screen::width = engine::Screen::height = 64;
    engine::Camera* camera = AddCamera({0, 0, 2}, glm::vec4(0, 0, 0, 1));
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    engine::MeshRenderer* shape = AddShape("quad", {0, 0, 0}, glm::vec4(1, 1, 1, 1));
    shape->GetComponent<engine::MeshFilter>()->SetMesh(
        std::make_shared<engine::Mesh>(engine::MeshFromGlb(TwiceAcrossModel(), "", "models/twice.glb")));
    const Image shot = Frame();
    const struct {
        float x;
        Rgba expected;
    } cases[] = {{0.125f, {255, 0, 0, 255}},
                 {0.375f, {0, 0, 255, 255}},
                 {0.625f, {255, 0, 0, 255}},
                 {0.875f, {0, 0, 255, 255}}};
    for (const auto& c : cases) EXPECT_TRUE(Near(At(shot, c.x, 0.5f), c.expected)) << "at x " << c.x;
}

}  // namespace
}  // namespace roomy_test
