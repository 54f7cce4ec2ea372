// An image that crops to fill keeps its sprite's proportions: the part of the
// sprite it shows has the rectangle's aspect and is centred.
#include <memory>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Image.h"
#include "engine/render/detail/UiDrawList.h"

namespace roomy_test {
namespace {

struct CropCase {
    const char* name;
    int imageW, imageH;
    float rectW, rectH;
    bool crop;
    glm::vec2 uvMin, uvMax;
};
void PrintTo(const CropCase& c, std::ostream* os) { *os << c.name; }

class UiImageCropTest : public UiTest, public ::testing::WithParamInterface<CropCase> {};

TEST_P(UiImageCropTest, ShowsTheCentredPartWithTheRectanglesAspect) {
    const CropCase& c = GetParam();
    engine::GameObject* canvas = MakeCanvas("Canvas");
    auto* image = MakeImage("Picture", canvas, {100, 100, c.rectW, c.rectH})->GetComponent<engine::UiImage>();
    image->sprite = std::make_shared<engine::Sprite>("picture",
                                                     std::make_shared<engine::Image>(c.imageW, c.imageH,
                                                                                     engine::Image::Format::RGBA32));
    image->cropToFill = c.crop;

    Frame();
    const std::vector<engine::UiQuad>& quads = engine::UiDrawList::Frame().quads();
    ASSERT_EQ(quads.size(), 1u);
    const engine::UiQuad& q = quads[0];
    EXPECT_NEAR(q.uvMin.x, c.uvMin.x, 1e-4f);
    EXPECT_NEAR(q.uvMin.y, c.uvMin.y, 1e-4f);
    EXPECT_NEAR(q.uvMax.x, c.uvMax.x, 1e-4f);
    EXPECT_NEAR(q.uvMax.y, c.uvMax.y, 1e-4f);
    // The rectangle itself is never shrunk: the picture still covers it.
    EXPECT_NEAR((q.max - q.min).x / (q.max - q.min).y, c.rectW / c.rectH, 1e-3f);
}

// 640 x 360 in 212 x 142 keeps (212 / 142) / (16 / 9) = 0.8398 of the width.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiImageCropTest,
    ::testing::Values(
        CropCase{"WidePictureOnATileCutsItsSides", 640, 360, 212, 142, true, {0.0801f, 0}, {0.9199f, 1}},
        CropCase{"WidePictureOnASquareCutsMore", 640, 360, 90, 90, true, {0.21875f, 0}, {0.78125f, 1}},
        CropCase{"TallPictureOnAWideRectCutsTopAndBottom", 100, 200, 200, 100, true, {0, 0.375f}, {1, 0.625f}},
        CropCase{"SameProportionsShowsAll", 640, 360, 320, 180, true, {0, 0}, {1, 1}},
        CropCase{"WithoutCropTheSpriteIsStretched", 640, 360, 212, 142, false, {0, 0}, {1, 1}}),
    [](const ::testing::TestParamInfo<CropCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
