// Nine-sliced images: corners keep their size on screen at any rectangle size
// and canvas scale, shrink together when the rectangle is too small, map to the
// image's corners; an outset draws beyond the rectangle without taking the pointer.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/detail/NineSlice.h"
#include "engine/ui/detail/UiHitTest.h"

namespace roomy_test {
namespace {

std::shared_ptr<const engine::Image> Picture(int w, int h) {
    return std::make_shared<engine::Image>(w, h, engine::Image::Format::RGBA32);
}

struct SliceCase {
    const char* name;
    glm::vec2 size;        // the rectangle, screen pixels
    glm::vec4 border;      // image pixels: left, bottom, right, top
    float screenPerPixel;  // canvas scale times sliceScale
    glm::vec4 expected;    // screen pixels the bands take: left, bottom, right, top
    std::size_t quads;
    friend void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }
};

class NineSliceTable : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NineSliceTable, BordersTakeTheirScreenSizeAndTheMiddleTheRest) {
    const SliceCase& c = GetParam();
    const auto image = Picture(64, 48);
    engine::UiDrawList list;
    const engine::UiRect rect{{10, 20}, glm::vec2(10, 20) + c.size};
    engine::AddNineSlice(rect, image, {c.border, c.screenPerPixel}, glm::vec4(1), list);
    ASSERT_EQ(list.quads().size(), c.quads);
    glm::vec2 min(1e9f), max(-1e9f);
    float area = 0;
    for (const engine::UiQuad& q : list.quads()) {
        min = glm::min(min, q.min);
        max = glm::max(max, q.max);
        area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
    }
    // Together they tile the rectangle exactly, with no gap or overlap.
    EXPECT_EQ(min, rect.min);
    EXPECT_EQ(max, rect.max);
    EXPECT_NEAR(area, c.size.x * c.size.y, 1e-2f);
    // The first quad is the bottom-left corner, the last the top-right one.
    const engine::UiQuad& bottomLeft = list.quads().front();
    const engine::UiQuad& topRight = list.quads().back();
    EXPECT_NEAR(bottomLeft.max.x - bottomLeft.min.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(bottomLeft.max.y - bottomLeft.min.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(topRight.max.x - topRight.min.x, c.expected.z, 1e-3f);
    EXPECT_NEAR(topRight.max.y - topRight.min.y, c.expected.w, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NineSliceTable,
    ::testing::Values(
        SliceCase{"OneToOne", {200, 100}, {16, 8, 16, 12}, 1, {16, 8, 16, 12}, 9},
        SliceCase{"HalfScaleForADoubleSizedSprite", {200, 100}, {16, 8, 16, 12}, 0.5f, {8, 4, 8, 6}, 9},
        SliceCase{"BigWindowScalesTheCornersUp", {800, 300}, {16, 8, 16, 12}, 2.25f, {36, 18, 36, 27}, 9},
                      // 40 wide holds 16 + 16 = 32 at 2x = 64 only at 40 / 64 of it.
        SliceCase{"TooNarrowShrinksBothSidesInProportion", {40, 100}, {16, 8, 16, 12}, 2, {20, 16, 20, 24}, 6},
        SliceCase{"NoLeftBorderLeavesNoLeftColumn", {200, 100}, {0, 8, 16, 12}, 1, {184, 8, 16, 12}, 6}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

TEST(NineSlice, CornersShowTheImagesCornersTheRightWayUp) {
    const auto image = Picture(64, 48);
    engine::UiDrawList list;
    engine::AddNineSlice({{0, 0}, {300, 200}}, image, {{16, 8, 12, 4}, 1}, glm::vec4(0.5f), list);
    ASSERT_EQ(list.quads().size(), 9u);
    // Screen y grows up, image rows down: the bottom-left quad shows the image's last rows.
    const engine::UiQuad& bottomLeft = list.quads().front();
    EXPECT_NEAR(bottomLeft.uvMin.x, 0, 1e-6f);
    EXPECT_NEAR(bottomLeft.uvMax.x, 16.0f / 64, 1e-6f);
    EXPECT_NEAR(bottomLeft.uvMin.y, 1 - 8.0f / 48, 1e-6f);
    EXPECT_NEAR(bottomLeft.uvMax.y, 1, 1e-6f);
    const engine::UiQuad& topRight = list.quads().back();
    EXPECT_NEAR(topRight.uvMin.x, 1 - 12.0f / 64, 1e-6f);
    EXPECT_NEAR(topRight.uvMax.x, 1, 1e-6f);
    EXPECT_NEAR(topRight.uvMin.y, 0, 1e-6f);
    EXPECT_NEAR(topRight.uvMax.y, 4.0f / 48, 1e-6f);
    for (const engine::UiQuad& q : list.quads()) {
        EXPECT_EQ(q.image, image);
        EXPECT_EQ(q.color, glm::vec4(0.5f));
    }
}

class SlicedImageTest : public UiTest {};

TEST_F(SlicedImageTest, OutsetDrawsAShadowBeyondTheRectangleThatTakesNoPointer) {
    engine::GameObject* canvas = MakeCanvas("Canvas");
    engine::GameObject* card = MakeImage("Card", canvas, {100, 100, 200, 100});
    auto* image = card->GetComponent<engine::UiImage>();
    image->sprite = std::make_shared<engine::Sprite>("card", Picture(64, 64));
    image->slice = {24, 24, 24, 24};
    image->sliceScale = 0.5f;
    image->outset = {6, 10, 6, 2};
    Frame();
    const auto& quads = engine::UiDrawList::Frame().quads();
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads.front().min, glm::vec2(94, 90));
    EXPECT_EQ(quads.back().max, glm::vec2(306, 202));
    EXPECT_EQ(quads.front().max - quads.front().min, glm::vec2(12, 12));
    EXPECT_EQ(engine::UiHitTest({150, 150}), card);
    EXPECT_EQ(engine::UiHitTest({97, 95}), nullptr);  // on the shadow
}

TEST_F(SlicedImageTest, ButtonShowsEachStatesSpriteAndItsOwnOtherwise) {
    engine::GameObject* canvas = MakeCanvas("Canvas");
    engine::Button* button = MakeButton("Button", canvas, {100, 100, 200, 100});
    auto own = std::make_shared<engine::Sprite>("own", Picture(8, 8));
    auto hovered = std::make_shared<engine::Sprite>("hovered", Picture(8, 8));
    auto pressed = std::make_shared<engine::Sprite>("pressed", Picture(8, 8));
    auto disabled = std::make_shared<engine::Sprite>("disabled", Picture(8, 8));
    button->GetComponent<engine::UiImage>()->sprite = own;
    button->hoveredSprite = hovered;
    button->pressedSprite = pressed;
    button->disabledSprite = disabled;
    const auto drawn = [] {
        const auto& quads = engine::UiDrawList::Frame().quads();
        return quads.empty() ? nullptr : quads.front().image;
    };
    const glm::vec2 on{150, 150}, off{600, 500};
    Play({{off, {}}});
    EXPECT_EQ(drawn(), own->image());
    Play({{on, {}}});
    EXPECT_EQ(drawn(), hovered->image());
    Play({{on, {true}}});
    EXPECT_EQ(drawn(), pressed->image());
    Play({{on, {false}}, {off, {}}});
    EXPECT_EQ(drawn(), own->image());
    button->SetInteractable(false);
    Play({{on, {}}});
    EXPECT_EQ(drawn(), disabled->image());
    // A state without its own sprite shows the Image's.
    button->SetInteractable(true);
    button->hoveredSprite = nullptr;
    Play({{on, {}}});
    EXPECT_EQ(drawn(), own->image());
}

}  // namespace
}  // namespace roomy_test
