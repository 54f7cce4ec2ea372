/*
 * Runs whole frames through the renderer made by Renderer::CreateNull and checks the images it
 * hands back. The fixture picks a 50 by 30 screen, each test places its cameras and then calls
 * Frame(), and the pictures are compared pixel by pixel with one flat background colour. The
 * screen test also adds a cube and a UI quad, which must leave no mark on the result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/UiDrawList.h"

namespace roomy_test {
namespace {

using engine::Image;
using engine::Rgba;

class NullRenderTest : public RenderTest {
protected:
    std::unique_ptr<engine::Renderer> MakeRenderer() override {
        // The size is set before the renderer exists, and the captures below are expected to match
        // it.
        engine::Screen::width = 50;
        engine::Screen::height = 30;
        return engine::Renderer::CreateNull("for a test");
    }
    bool NeedsGl() const override { return false; }

    static bool AllPixels(const Image& image, Rgba colour) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.GetPixel(x, y) != colour) return false;
            }
        }
        return true;
    }
};

TEST_F(NullRenderTest, CaptureHasTheScreenSizeAndTheMainCamerasBackground) {
    ASSERT_TRUE(renderer->isNull());
    engine::Camera* other = AddCamera({0, 0, 5}, {1, 0, 0, 1}, "Other");
    other->gameObject().tag = "Untagged";
    other->depth = 5;  // drawn last, but not the main camera
    AddCamera({0, 0, 5}, {0.2f, 0.4f, 0.6f, 1});
    AddShape("cube", {0, 0, 0}, {0, 1, 0, 1});
    engine::UiDrawList::Frame().Add({{0, 0}, {50, 30}, {1, 1, 0, 1}});
    for (const Image::Format format : {Image::Format::RGB24, Image::Format::RGBA32}) {
        const Image shot = Frame(format);
        EXPECT_EQ(shot.width, 50);
        EXPECT_EQ(shot.height, 30);
        EXPECT_EQ(shot.format, format);
        // 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153; red, green or yellow here would mean
        // that the other camera, the cube or the quad got in.
        EXPECT_TRUE(AllPixels(shot, Rgba{51, 102, 153, 255}));
    }
    EXPECT_TRUE(engine::UiDrawList::Frame().quads().empty());

    engine::Screen::width = 20;  // a resized window
    EXPECT_EQ(Frame().width, 20);
    EXPECT_TRUE(engine::Log::Contains("Renderer: null (for a test)", logStart));
}

TEST_F(NullRenderTest, RenderTexturesReadBackTheirCamerasBackground) {
    engine::Camera* camera = AddCamera({0, 0, 5}, {0, 0, 1, 0});
    camera->targetTexture = std::make_shared<engine::RenderTexture>(40, 30);
    Frame();
    const Image rgba = camera->targetTexture->ReadPixels(Image::Format::RGBA32);
    EXPECT_EQ(rgba.width, 40);
    EXPECT_EQ(rgba.height, 30);
    EXPECT_TRUE(AllPixels(rgba, Rgba{0, 0, 255, 0}));
    const Image rgb = camera->targetTexture->ReadPixels(Image::Format::RGB24);
    EXPECT_EQ(rgb.pixels.size(), 40u * 30u * 3u);
    // RGB24 stores no alpha, so GetPixel reports 255 where the RGBA read-back kept the
    // background's 0.
    EXPECT_TRUE(AllPixels(rgb, Rgba{0, 0, 255, 255}));
}

}  // namespace
}  // namespace roomy_test
