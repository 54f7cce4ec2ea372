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
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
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
        // The cube is unlit so that its pixels keep the plain red whatever the lighting, and the
        // background differs clearly from it. That lets two pixels tell whether the view was
        // really drawn.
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

    // Not owned: it points into the loaded scene and is valid only while that scene stays loaded.
    engine::Camera* camera = nullptr;
};

TEST_F(RoomPictureTest, WritesTheCamerasViewAndGivesTheCameraBackItsTarget) {
    // The pixel checks need real drawing, so the test is skipped where there is no OpenGL.
    if (renderer->isNull()) ROOMY_SKIP_WITHOUT_GL() << "no headless OpenGL here";
    // A target of another size than the picture. A result of 640 x 360 shows that this one was not
    // used for it, and the comparison afterwards shows that the camera got the same target back.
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
    // The centre of 640 x 360 falls on the cube, while the pixel near the corner shows background.
    const engine::Rgba middle = picture->image()->GetPixel(320, 180);
    const engine::Rgba corner = picture->image()->GetPixel(2, 2);
    EXPECT_GT(middle.r, 240);
    EXPECT_LT(middle.g, 15);
    // The background is 0.2 red and 0.8 green, about 51 and 204 of 255; the limits of 80 and 180
    // leave room for small rendering differences.
    EXPECT_LT(corner.r, 80);
    EXPECT_GT(corner.g, 180);
}

// A data directory that is a plain file: one error line naming the picture, no crash.
TEST_F(RoomPictureTest, AnUnwritableDataDirectoryIsOneErrorLine) {
    // A regular file cannot contain directories, so the "rooms" directory below it cannot be
    // created.
    std::ofstream(content / "plain-file") << "x";
    engine::Application::SetDataPath(content / "plain-file" / "data");

    EXPECT_FALSE(game::SaveRoomPicture(*camera, 2));
    ASSERT_EQ(Errors(), 1u);
    bool named = false;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        // The log also holds earlier lines, so only errors from logStart on are looked at. The
        // single error asserted above makes the last assignment the only one.
        if (line.sequence >= logStart && line.level == engine::LogLevel::Error) {
            named = line.text.find("rooms/room2.png") != std::string::npos;
        }
    }
    EXPECT_TRUE(named);
    // The camera had no target before, and the failed save must leave it that way.
    EXPECT_EQ(camera->targetTexture, nullptr);
}

// The completion card's photograph: taken afresh each time the card shows, popped into its frame.
class RoomSnapshotTest : public RenderedGameWorld {
protected:
    void SetUp() override {
        RenderedGameWorld::SetUp();
        // The card starts inactive, so the first SetActive(true) in a test is its first showing.
        // RoomSnapshot refers to camera, picture and frame by id, and its frame is the very object
        // it sits on, whose declared size is 352 x 206.
        const json scene = json::parse(R"({"objects": [
          {"id": "cam", "name": "Cut Camera", "position": [0, 0, 10],
           "components": [{"type": "Camera", "backgroundColor": [0.2, 0.8, 0.3, 1]}]},
          {"name": "Sofa", "scale": [2, 2, 2], "components": [{"type": "MeshFilter", "mesh": "cube"},
            {"type": "MeshRenderer", "material": {"color": [1, 0, 0, 1], "unlit": true}}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Card", "active": false, "components": [{"type": "RectTransform"}], "children": [
              {"id": "photo", "name": "Photo", "components": [
                {"type": "RectTransform", "sizeDelta": [352, 206]},
                {"type": "RoomSnapshot", "camera": "cam", "picture": "picture", "frame": "photo"}], "children": [
                {"id": "picture", "name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}
        ]})");
        Scenes({{"Room", scene.dump()}});
        ASSERT_TRUE(world->LoadScene("Room"));
        Frames(1);
    }
    engine::GameObject* Find(const std::string& path) const { return world->activeScene().FindByPath(path); }
    // The pop animates sizeDelta, so reading it shows how far the frame has grown.
    glm::vec2 FrameSize() const { return Find("Canvas/Card/Photo")->GetComponent<engine::RectTransform>()->sizeDelta; }
    engine::SpriteRef Picture() const {
        return Find("Canvas/Card/Photo/Picture")->GetComponent<engine::UiImage>()->sprite;
    }
};

// Follows the size from zero, past the full size and back to it. No pixels are read, so this test
// has no OpenGL skip.
TEST_F(RoomSnapshotTest, TheCardShowsTheCamerasViewPoppedIntoItsFrame) {
    engine::GameObject* card = Find("Canvas/Card");
    card->SetActive(true);
    // The picture is set within SetActive itself; no frame has run since.
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->width(), game::kRoomPictureWidth);
    EXPECT_EQ(Picture()->height(), game::kRoomPictureHeight);
    EXPECT_EQ(FrameSize(), glm::vec2(0.0f)) << "out of nothing";
    Frames(6);
    EXPECT_GT(FrameSize().x, 352.0f) << "past its size on the way";
    Frames(30);
    EXPECT_EQ(FrameSize(), glm::vec2(352, 206));
    // Hidden mid-pop, it keeps its own size for the next showing.
    card->SetActive(false);
    // The second showing is cut off after three frames, while the frame is still changing size.
    // Hiding must put the full size back, or the next pop would take the partial size as its goal.
    card->SetActive(true);
    Frames(3);
    card->SetActive(false);
    EXPECT_EQ(FrameSize(), glm::vec2(352, 206));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(RoomSnapshotTest, EachShowingTakesThePictureAgain) {
    if (renderer->isNull()) ROOMY_SKIP_WITHOUT_GL() << "no headless OpenGL here";
    engine::GameObject* card = Find("Canvas/Card");
    card->SetActive(true);
    const engine::Rgba middle = Picture()->image()->GetPixel(320, 180);
    EXPECT_GT(middle.r, 240) << "the sofa in the middle";
    EXPECT_GT(Picture()->image()->GetPixel(2, 2).g, 180);
    card->SetActive(false);
    // Changed while the card is hidden, so the new colour can appear only if the next showing
    // takes a new picture.
    Find("Cut Camera")->GetComponent<engine::Camera>()->backgroundColor = {0.1f, 0.2f, 0.9f, 1};
    card->SetActive(true);
    const engine::Rgba corner = Picture()->image()->GetPixel(2, 2);
    // The new background is 0.9 blue and 0.2 green, about 230 and 51 of 255, whereas the old
    // picture had green near 204 at this pixel.
    EXPECT_GT(corner.b, 200) << "the room as it is now, not as it was";
    EXPECT_LT(corner.g, 120);
}

}  // namespace
}  // namespace roomy_test
