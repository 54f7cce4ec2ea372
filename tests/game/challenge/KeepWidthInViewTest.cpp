// The challenge cameras on screens of other shapes: what the canvas draws over a
// world point at the framed 1280 x 720 stays over it.
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/challenge/KeepWidthInView.h"

namespace roomy_test {
namespace {

// A corner block of the level selection, and its label: centre-anchored at the
// point's offset on the framed screen (set by the test).
const char* const kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, 20],
   "components": [{"type": "Camera", "fieldOfView": 20}, {"type": "KeepWidthInView"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]}]}
]})";

const glm::vec3 kBlock(3.2f, -1.4f, 0.0f);

class KeepWidthInViewTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        Scenes({{"Select", kScene}});
        ASSERT_TRUE(world->LoadScene("Select"));
        Frames(1);
        const glm::vec3 framed = Camera().WorldToScreenPoint(kBlock);
        Label().anchoredPosition = glm::vec2(framed) - glm::vec2(640.0f, 360.0f);
    }
    engine::Camera& Camera() { return *engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>(); }
    engine::RectTransform& Label() {
        return *world->activeScene().FindByPath("Canvas/Label")->GetComponent<engine::RectTransform>();
    }
};

// A screen's width and height.
class ScreenShapeTest : public KeepWidthInViewTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ScreenShapeTest, AWorldPointStaysUnderItsLabel) {
    const auto [width, height] = GetParam();
    engine::Screen::width = width;
    engine::Screen::height = height;
    Frames(1);
    const glm::vec2 label = Label().GetWorldRect().center();
    const glm::vec3 block = Camera().WorldToScreenPoint(kBlock);
    EXPECT_NEAR(block.x, label.x, 0.5f);
    EXPECT_NEAR(block.y, label.y, 0.5f);
    // Wider screens show more at the sides and keep the framed height.
    if (width * 720 >= height * 1280) {
        EXPECT_FLOAT_EQ(Camera().fieldOfView, 20.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(std::tuple{1280, 720}, std::tuple{720, 720}, std::tuple{1024, 768},
                                           std::tuple{600, 1000}, std::tuple{1920, 720}, std::tuple{640, 360}));

TEST_F(KeepWidthInViewTest, BackOnTheFramedScreenTheFramedViewReturns) {
    engine::Screen::width = 720;
    Frames(1);
    EXPECT_GT(Camera().fieldOfView, 20.0f);
    engine::Screen::width = 1280;
    Frames(1);
    EXPECT_FLOAT_EQ(Camera().fieldOfView, 20.0f);
}

}  // namespace
}  // namespace roomy_test
