// RectTransform layout: anchors within the parent, size beyond the anchors,
// pivot at anchoredPosition, reference pixels scaled by the canvas.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/UiDrawList.h"

namespace roomy_test {
namespace {

// Places one element on a canvas from a table row, sometimes under a stretched panel, and compares
// its GetWorldRect with the row's expected numbers. A frame is then drawn and its quad held to the
// same numbers, so layout and drawing must agree. The screen size goes in first, because the
// canvas scale follows from it. Two more tests look at the canvas itself: its scale at several
// window shapes, and the rectangle it hands down to its children.
struct LayoutCase {
    const char* name;
    int screenWidth, screenHeight;
    bool inPanel;  // under a panel stretched over the canvas less 100 / 50 reference pixels each side
    // Anchors are fractions of the parent and the pivot a fraction of the element, both from the
    // bottom left. Position and size are in reference pixels: at 1920 x 1080 a sizeDelta of 100
    // covers 150 screen pixels.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    engine::UiRect expected;  // screen pixels from the bottom left
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface, not TestWithParam: UiTest already brings in ::testing::Test, and a second
// copy of that base would be ambiguous.
class RectLayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTable, WorldRectIsInScreenPixels) {
    const LayoutCase& c = GetParam();
    engine::Screen::width = c.screenWidth;
    engine::Screen::height = c.screenHeight;
    engine::GameObject* canvas = MakeCanvas("Canvas");
    engine::GameObject* parent = canvas;
    if (c.inPanel) {
        parent = scene->CreateObject("Panel", &canvas->transform());
        auto* panel = parent->AddComponent<engine::RectTransform>();
        panel->anchorMin = glm::vec2(0.0f);
        panel->anchorMax = glm::vec2(1.0f);
        // Stretched anchors make the size the parent's plus sizeDelta, so 1280 x 720 becomes 1080
        // x 620. The untouched pivot and position must keep it centred, from (100, 50) to (1180,
        // 670) at scale 1.
        panel->sizeDelta = glm::vec2(-200.0f, -100.0f);
    }
    engine::GameObject* object = scene->CreateObject("Element", &parent->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.anchoredPosition;
    rect->sizeDelta = c.sizeDelta;
    // The quad check below needs something drawn; the panel gets no image, so exactly one quad is
    // expected.
    object->AddComponent<engine::UiImage>();

    // Asked for before a frame has run: the rectangle must already follow from the fields just
    // set.
    const engine::UiRect r = rect->GetWorldRect();
    EXPECT_FLOAT_EQ(r.min.x, c.expected.min.x);
    EXPECT_FLOAT_EQ(r.min.y, c.expected.min.y);
    EXPECT_FLOAT_EQ(r.max.x, c.expected.max.x);
    EXPECT_FLOAT_EQ(r.max.y, c.expected.max.y);

    // What is drawn is the same rectangle.
    Frame();
    const auto& quads = engine::UiDrawList::Frame().quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].min.x, c.expected.min.x);
    EXPECT_FLOAT_EQ(quads[0].min.y, c.expected.min.y);
    EXPECT_FLOAT_EQ(quads[0].max.x, c.expected.max.x);
    EXPECT_FLOAT_EQ(quads[0].max.y, c.expected.max.y);
}

using V = glm::vec2;
using R = engine::UiRect;

// A side is the parent's size times the anchor span, plus sizeDelta times the scale. In
// StretchedAcrossAtMiddleHeight the width is 1280 - 40 = 1240, so x runs from 20 to 1260; the
// vertical span is 0, leaving 60 around y = 360 + 100, so 430 to 490.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectLayoutTable,
    ::testing::Values(
        // 1280 x 720: the reference resolution, scale 1.
        LayoutCase{"CentredByDefault", 1280, 720, false, V(0.5f), V(0.5f), V(0.5f), V(0), V(100),
                   R{{590, 310}, {690, 410}}},
        LayoutCase{"BottomLeftPoint", 1280, 720, false, V(0), V(0), V(0), V(10, 20), V(200, 50),
                   R{{10, 20}, {210, 70}}},
        LayoutCase{"TopRightPointPivotTopRight", 1280, 720, false, V(1), V(1), V(1), V(-10, -10), V(100, 40),
                   R{{1170, 670}, {1270, 710}}},
        LayoutCase{"TopLeftAnchorAndPivot", 1280, 720, false, V(0, 1), V(0, 1), V(0, 1), V(30, -40), V(100, 50),
                   R{{30, 630}, {130, 680}}},
        LayoutCase{"StretchedFills", 1280, 720, false, V(0), V(1), V(0.5f), V(0), V(0), R{{0, 0}, {1280, 720}}},
        LayoutCase{"StretchedWithMargin", 1280, 720, false, V(0), V(1), V(0.5f), V(0), V(-20),
                   R{{10, 10}, {1270, 710}}},
        LayoutCase{"StretchedAcrossAtMiddleHeight", 1280, 720, false, V(0, 0.5f), V(1, 0.5f), V(0.5f), V(0, 100),
                   V(-40, 60), R{{20, 430}, {1260, 490}}},
        LayoutCase{"PanelBottomStripe", 1280, 720, true, V(0), V(1, 0), V(0.5f, 0), V(0, 10), V(0, 40),
                   R{{100, 60}, {1180, 100}}},
        // 1920 x 1080: scale 1.5 on both axes.
        LayoutCase{"CentredScaled", 1920, 1080, false, V(0.5f), V(0.5f), V(0.5f), V(0), V(100),
                   R{{885, 465}, {1035, 615}}},
        LayoutCase{"BottomLeftPointScaled", 1920, 1080, false, V(0), V(0), V(0), V(10, 20), V(200, 50),
                   R{{15, 30}, {315, 105}}},
        LayoutCase{"StretchedMarginScaled", 1920, 1080, false, V(0), V(1), V(0.5f), V(0), V(-20),
                   R{{15, 15}, {1905, 1065}}},
        LayoutCase{"PanelCornerScaled", 1920, 1080, true, V(1), V(1), V(1), V(0), V(100, 50),
                   R{{1620, 930}, {1770, 1005}}},
        // 1024 x 768 (4:3): the width ratio 0.8 is the smaller, so the layout fits
        // across and the canvas has extra height.
        LayoutCase{"CentredOnFourThree", 1024, 768, false, V(0.5f), V(0.5f), V(0.5f), V(0), V(100),
                   R{{472, 344}, {552, 424}}},
        LayoutCase{"TopRightOnFourThree", 1024, 768, false, V(1), V(1), V(1), V(-10, -10), V(100, 40),
                   R{{936, 728}, {1016, 760}}},
        LayoutCase{"StretchedFillsFourThree", 1024, 768, false, V(0), V(1), V(0.5f), V(0), V(0),
                   R{{0, 0}, {1024, 768}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(UiTest, CanvasScaleIsTheSmallerRatio) {
    engine::Canvas* canvas = MakeCanvas("Canvas")->GetComponent<engine::Canvas>();
    const struct {
        int w, h;
        float scale;
    } cases[] = {{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {1024, 768, 0.8f}, {2560, 720, 1.0f}, {640, 720, 0.5f}};
    // One canvas serves all the sizes with no frame between them, so scaleFactor must answer for
    // the screen as it is now. 2560 x 720 has the ratios 2 and 1 and takes 1; 640 x 720 has 0.5
    // and 1 and takes 0.5.
    for (const auto& c : cases) {
        engine::Screen::width = c.w;
        engine::Screen::height = c.h;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.w << "x" << c.h;
    }
}

// No screen size is set here, so the expected 1280 x 720 rests on what the fixture leaves in
// place.
TEST_F(UiTest, RootCanvasCoversTheScreenWhateverItsOwnRect) {
    engine::GameObject* canvas = MakeCanvas("Canvas");
    auto* own = canvas->AddComponent<engine::RectTransform>();
    own->sizeDelta = glm::vec2(10.0f);
    EXPECT_EQ(own->GetWorldRect(), (engine::UiRect{{0, 0}, {1280, 720}}));
    // A child without a RectTransform passes the canvas's rectangle on.
    engine::GameObject* group = scene->CreateObject("Group", &canvas->transform());
    engine::GameObject* leaf = MakeElement("Leaf", group, {10, 20, 30, 40});
    // MakeElement was given left, bottom, width and height: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(leaf->GetComponent<engine::RectTransform>()->GetWorldRect(), (engine::UiRect{{10, 20}, {40, 60}}));
}

}  // namespace
}  // namespace roomy_test
