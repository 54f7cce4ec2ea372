// The finished room's picture: the camera's view at 640 x 360 in the data directory.
#include "game/decor/RoomPicture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../RenderedGameWorld.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/detail/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "tests/support/RequireGl.h"

namespace roomy_test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A camera with a green background looking at an unlit red cube in the middle of its view.
class RoomPictureTest : public RenderedGameWorld {
protected:
    void SetUp() override {
        RenderedGameWorld::SetUp();
        const json scene = {
            {"objects",
             json::array(
                 {{{"name", "Cut Camera"},
                   {"position", {0, 0, 10}},
                   {"components", json::array({{{"type", "Camera"}, {"backgroundColor", {0.2, 0.8, 0.3, 1}}}})}},
                  {{"name", "Sofa"},
                   {"scale", {2, 2, 2}},
                   {"components", json::array({{{"type", "MeshFilter"}, {"mesh", "cube"}},
                                               {{"type", "MeshRenderer"},
                                                {"material", {{"color", {1, 0, 0, 1}}, {"unlit", true}}}}})}}})}};
        Scenes({{"Room", scene.dump()}});
        ASSERT_TRUE(world->LoadScene("Room"));
        camera = world->activeScene().FindByPath("Cut Camera")->GetComponent<engine::Camera>();
    }

    engine::Camera* camera = nullptr;
};

TEST_F(RoomPictureTest, WritesTheCamerasViewAndGivesTheCameraBackItsTarget) {
    if (renderer->isNull()) ROOMY_SKIP_WITHOUT_GL() << "no headless OpenGL here";
    auto own = std::make_shared<engine::RenderTexture>(32, 32, 24);
    camera->targetTexture = own;

    ASSERT_TRUE(game::SaveRoomPicture(*camera, 3));
    EXPECT_EQ(camera->targetTexture, own);
    EXPECT_EQ(Errors(), 0u);

    const fs::path file = game::RoomPicturePath(3);
    EXPECT_EQ(file, engine::Application::dataPath() / "rooms" / "room3.png");
    auto picture = engine::Sprite::LoadFromDirectory(file, engine::Application::dataPath());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), 640);
    ASSERT_EQ(picture->height(), 360);
    const engine::Rgba middle = picture->image()->GetPixel(320, 180);
    const engine::Rgba corner = picture->image()->GetPixel(2, 2);
    EXPECT_GT(middle.r, 240);
    EXPECT_LT(middle.g, 15);
    EXPECT_LT(corner.r, 80);
    EXPECT_GT(corner.g, 180);
}

// A data directory that is a plain file: one error line naming the picture, no crash.
TEST_F(RoomPictureTest, AnUnwritableDataDirectoryIsOneErrorLine) {
    std::ofstream(content / "plain-file") << "x";
    engine::Application::SetDataPath(content / "plain-file" / "data");

    EXPECT_FALSE(game::SaveRoomPicture(*camera, 2));
    ASSERT_EQ(Errors(), 1u);
    bool named = false;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.sequence >= logStart && line.level == engine::LogLevel::Error) {
            named = line.text.find("rooms/room2.png") != std::string::npos;
        }
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(camera->targetTexture, nullptr);
}

}  // namespace
}  // namespace roomy_test
