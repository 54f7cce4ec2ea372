// Markers: a tap counts only when a physics step of the release frame confirms it with a ray.
#include <gtest/gtest.h>

#include <vector>

#include "DecorWorld.h"
#include "game/decor/ClickToUnhide.h"
#include "game/decor/GameStateManager.h"

namespace game_test {
namespace {

using game::Util;

enum class Aim { Stay, Marker, Wall, Sky };
enum class Press { None, Down, Up, DownAndUp };

struct FrameStep {
    Aim aim;
    Press press;
    bool physicsStep;
};

struct TapCase {
    const char* name;
    std::vector<FrameStep> frames;
    bool selects;
};

class ClickToUnhideTest : public DecorWorld, public ::testing::WithParamInterface<TapCase> {
protected:
    static constexpr int kMarker = 2;  // not 0, which the selection starts at

    void SetUp() override {
        DecorWorld::SetUp();
        engine::Time::fixedDeltaTime = 0.02f;
    }
    glm::vec2 ScreenOf(const std::string& path) {
        const engine::Camera* camera = Obj("Main Camera")->GetComponent<engine::Camera>();
        return glm::vec2(camera->WorldToScreenPoint(Obj(path)->transform().position()));
    }
    // A frame with exactly one physics step, or none: the accumulator keeps the
    // remainder of the set-up frame (1/60 s), below one step.
    void Run(const FrameStep& f) {
        switch (f.aim) {
            case Aim::Stay: break;
            case Aim::Marker: pointer.QueueMove(ScreenOf("Marker " + std::to_string(kMarker))); break;
            case Aim::Wall: pointer.QueueMove(ScreenOf("Wall")); break;
            case Aim::Sky: pointer.QueueMove({20.0f, 700.0f}); break;
        }
        if (f.press == Press::Down || f.press == Press::DownAndUp) pointer.QueueButton(true);
        if (f.press == Press::Up || f.press == Press::DownAndUp) pointer.QueueButton(false);
        world->RunFrame(f.physicsStep ? engine::Time::fixedDeltaTime : 0.0f);
    }
    bool Selected() { return Util::currentSelectedObjectIndex == kMarker && Shown("List " + std::to_string(kMarker)); }
};

TEST_P(ClickToUnhideTest, TheReleaseSelectsOnlyWhenAStepOfItsFrameConfirmedTheTap) {
    OpenRoom({});
    ASSERT_FALSE(Selected());
    for (const FrameStep& f : GetParam().frames) Run(f);
    EXPECT_EQ(Selected(), GetParam().selects);
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ClickToUnhideTest,
    ::testing::Values(
        TapCase{"ReleasedInAFrameWithAStep", {{Aim::Marker, Press::Down, false}, {Aim::Stay, Press::Up, true}}, true},
        TapCase{"HeldOverStepsThenReleasedWithAStep",
                {{Aim::Marker, Press::Down, false},
                 {Aim::Stay, Press::None, true},
                 {Aim::Stay, Press::None, true},
                 {Aim::Stay, Press::Up, true}},
                true},
        TapCase{"ReleasedInAFrameWithoutAStep",
                {{Aim::Marker, Press::Down, false}, {Aim::Stay, Press::None, true}, {Aim::Stay, Press::Up, false}},
                false},
        TapCase{"ThePointerSlidOffEveryColliderBeforeTheRelease",
                {{Aim::Marker, Press::Down, false}, {Aim::Sky, Press::Up, true}}, false},
        TapCase{"ThePointerSlidOntoAWallBehind", {{Aim::Marker, Press::Down, false}, {Aim::Wall, Press::Up, true}},
                true},
        TapCase{"PressedAndReleasedWithinOneFrame", {{Aim::Marker, Press::DownAndUp, true}}, false},
        TapCase{"HeldWithoutRelease",
                {{Aim::Marker, Press::Down, false},
                 {Aim::Stay, Press::None, true},
                 {Aim::Stay, Press::None, true},
                 {Aim::Stay, Press::None, true}},
                false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(ClickToUnhideTest, WithoutADecorControllerTheConfirmedReleaseEndsThere) {
    RoomSpec spec;
    spec.decorController = false;
    OpenRoom(spec);
    Run({Aim::Marker, Press::Down, false});
    Run({Aim::Stay, Press::Up, true});
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(Util::currentSelectedObjectIndex, 0);
}

TEST_F(ClickToUnhideTest, APlacedObjectsMarkerTakesNoMoreTaps) {
    OpenRoom({});
    auto& gsm = *Obj("Controller")->GetComponent<game::GameStateManager>();
    gsm.OnSpriteClick(kMarker);
    gsm.OnUIListOptionClick(0);
    gsm.OnSpriteClick(0);
    Run({Aim::Marker, Press::Down, false});
    Run({Aim::Stay, Press::Up, true});
    EXPECT_EQ(Util::currentSelectedObjectIndex, 0);
}

}  // namespace
}  // namespace game_test
