// Immediate-mode widgets: a button fires once per click, on release; it draws
// above the canvases and, from the next frame, takes the pointer from them.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/detail/UiHitTest.h"

namespace roomy_test {
namespace {

// The probe's button is (20, 30, 100, 40) from the top left: x 20..120, y 650..690 from the bottom.
const glm::vec2 kInside{70, 670};
const glm::vec2 kOutside{400, 400};

class GuiButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        probe = scene->CreateObject("Gui")->AddComponent<UiGuiProbe>();
        probe->rect = {20, 30, 100, 40};
    }
    // Frames numbered from 1 in the probe's notes.
    void PlayNumbered(const std::vector<PointerFrame>& frames) {
        for (const PointerFrame& f : frames) {
            ++probe->frame;
            Play({f});
        }
    }
    UiGuiProbe* probe = nullptr;
};

struct GuiGestureCase {
    const char* name;
    std::vector<PointerFrame> frames;
    std::vector<int> firedInFrames;
    friend void PrintTo(const GuiGestureCase& c, std::ostream* os) { *os << c.name; }
};

class GuiGestureTable : public GuiButtonTest, public ::testing::WithParamInterface<GuiGestureCase> {};

TEST_P(GuiGestureTable, FiresOnceOnReleaseInside) {
    PlayNumbered(GetParam().frames);
    PlayNumbered({{kOutside, {}}, {kOutside, {}}});
    EXPECT_EQ(probe->firedInFrames, GetParam().firedInFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GuiGestureTable,
    ::testing::Values(
        GuiGestureCase{"Tap", {{kInside, {true}}, {kInside, {false}}}, {2}},
        GuiGestureCase{"HeldThenReleased", {{kInside, {true}}, {kInside, {}}, {kInside, {}}, {kInside, {false}}}, {4}},
        GuiGestureCase{"TapWithinOneFrame", {{kInside, {true, false}}}, {1}},
        GuiGestureCase{"TwoTaps",
                       {{kInside, {true}}, {kInside, {false}}, {kInside, {true}}, {kInside, {false}}},
                       {2, 4}},
        GuiGestureCase{"SlidesOffBeforeRelease", {{kInside, {true}}, {kOutside, {}}, {kOutside, {false}}}, {}},
        GuiGestureCase{"PressBeganOutside", {{kOutside, {true}}, {kInside, {}}, {kInside, {false}}}, {}},
        GuiGestureCase{"HoverOnly", {{kInside, {}}, {kInside, {}}}, {}}),
    [](const ::testing::TestParamInfo<GuiGestureCase>& info) { return std::string(info.param.name); });

TEST_F(GuiButtonTest, DrawsAboveTheCanvasesAndTakesThePointerFromTheNextFrame) {
    engine::GameObject* canvas = MakeCanvas("Canvas", 100);
    engine::Button* under = MakeButton("Under", canvas, {0, 600, 300, 120});  // under the Gui button
    int underClicks = 0;
    under->SetHandler([&] { ++underClicks; });

    Frame();
    const auto& quads = engine::UiDrawList::Frame().quads();
    ASSERT_GE(quads.size(), 2u);
    EXPECT_EQ(quads.front().min, glm::vec2(0, 600));  // the canvas button first
    EXPECT_EQ(quads[1].min, glm::vec2(20, 650));       // then the Gui button's box, above it
    EXPECT_EQ(quads[1].max, glm::vec2(120, 690));

    EXPECT_EQ(engine::UiHitTest(kInside), &under->gameObject());  // the canvases alone
    EXPECT_TRUE(engine::UiBlocksPointer(kInside));
    PlayNumbered({{kInside, {true}}, {kInside, {false}}});
    EXPECT_EQ(probe->firedInFrames, (std::vector<int>{2}));
    EXPECT_EQ(underClicks, 0);

    // Beside the Gui button the canvas button still takes clicks.
    Tap({200, 620});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(GuiButtonTest, StopsTakingThePointerOnceNotDrawn) {
    Frame();
    EXPECT_TRUE(engine::UiBlocksPointer(kInside));
    probe->SetEnabled(false);
    Frame();
    EXPECT_FALSE(engine::UiBlocksPointer(kInside));
}

TEST_F(GuiButtonTest, LabelRasterIsKeptWhileDrawnEachFrame) {
    Frame();
    const auto& quads = engine::UiDrawList::Frame().quads();
    ASSERT_EQ(quads.size(), 2u);  // box and label
    ASSERT_TRUE(quads[1].image);
    const engine::Image* first = quads[1].image.get();
    Frames(3);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].image.get(), first);
}

}  // namespace
}  // namespace roomy_test
