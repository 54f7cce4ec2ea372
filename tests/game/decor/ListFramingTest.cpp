// The camera frames the spot whose list is open above the bottom band the list covers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "../GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace roomy_test {
namespace {

// A camera at (0, 0, 10) looking down -Z; spot A at the screen's centre, spot B high up,
// spot C low and to the side; one list per spot, all closed.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, 10],
   "components": [{"type": "Camera"}, {"type": "ListFraming", "lists": ["la", "lb", "lc"],
                   "spots": ["a", "b", "c"], "clearBelow": 0.7, "degreesPerSecond": 60}]},
  {"id": "a", "name": "A"},
  {"id": "b", "name": "B", "position": [0, 4, 0]},
  {"id": "c", "name": "C", "position": [3, -3, 2]},
  {"id": "la", "name": "List A", "active": false},
  {"id": "lb", "name": "List B", "active": false},
  {"id": "lc", "name": "List C", "active": false}
]})";

class ListFramingTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        world->AddSubsystem(&pointer);
        Scenes({{"Room", kScene}});
        ASSERT_TRUE(world->LoadScene("Room"));
        Frames(1);
    }
    engine::GameObject* Obj(const char* name) { return world->activeScene().FindByPath(name); }
    float ScreenY(const char* spot) {
        const auto* camera = Obj("Main Camera")->GetComponent<engine::Camera>();
        return camera->WorldToScreenPoint(Obj(spot)->transform().position()).y;
    }
    glm::quat Rotation() { return Obj("Main Camera")->transform().rotation(); }

    engine::PointerState pointer;
};

struct FrameCase {
    const char* list;
    const char* spot;
    bool tilts;  // false: the spot already shows above the band
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.spot << " under " << c.list; }

class ListFramingCases : public ListFramingTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ListFramingCases, AnOpenListBringsItsSpotAboveTheBandAndClosingItTiltsBack) {
    const FrameCase& c = GetParam();
    const float band = 0.7f * static_cast<float>(engine::Screen::height);
    const glm::quat before = Rotation();
    const float yBefore = ScreenY(c.spot);
    Obj(c.list)->SetActive(true);
    Frames(60);  // a second: far more than the ease needs
    if (c.tilts) {
        EXPECT_LT(yBefore, band - 10.0f);
        EXPECT_NEAR(ScreenY(c.spot), band, 8.0f);  // just clear of it, not far above
    } else {
        EXPECT_GT(ScreenY(c.spot), band);
        EXPECT_GT(std::abs(glm::dot(Rotation(), before)), 0.99999f);
    }
    Obj(c.list)->SetActive(false);
    Frames(60);
    EXPECT_GT(std::abs(glm::dot(Rotation(), before)), 0.99999f);
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Spots, ListFramingCases,
                         ::testing::Values(FrameCase{"List A", "A", true}, FrameCase{"List B", "B", false},
                                           FrameCase{"List C", "C", true}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.spot); });

TEST_F(ListFramingTest, TheTiltEasesInOverFramesRatherThanJumping) {
    Obj("List A")->SetActive(true);
    Frames(3);
    const float early = ScreenY("A");
    Frames(60);
    EXPECT_LT(early, ScreenY("A") - 5.0f);
    EXPECT_GT(early, 0.5f * static_cast<float>(engine::Screen::height));
}

TEST_F(ListFramingTest, NothingMovesWhileThePointerIsHeld) {
    pointer.QueueMove({640.0f, 360.0f});
    pointer.QueueButton(true);
    Frames(1);
    const glm::quat held = Rotation();
    Obj("List A")->SetActive(true);
    Frames(30);
    EXPECT_GT(std::abs(glm::dot(Rotation(), held)), 0.99999f);
    pointer.QueueButton(false);
    Frames(60);
    EXPECT_NEAR(ScreenY("A"), 0.7f * static_cast<float>(engine::Screen::height), 8.0f);
}

TEST_F(ListFramingTest, ARotationSetWhileTiltedBecomesTheNewRest) {
    Obj("List A")->SetActive(true);
    Frames(60);
    // A viewpoint switch turns the camera to look a little left.
    const glm::quat turned = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    Obj("Main Camera")->transform().SetRotation(turned);
    Frames(60);
    EXPECT_NEAR(ScreenY("A"), 0.7f * static_cast<float>(engine::Screen::height), 8.0f);
    Obj("List A")->SetActive(false);
    Frames(60);
    EXPECT_GT(std::abs(glm::dot(Rotation(), turned)), 0.99999f);
}

}  // namespace
}  // namespace roomy_test
