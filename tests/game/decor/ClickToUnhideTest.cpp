// Markers: a tap counts only when a physics step of the release frame confirms it with a ray.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DecorWorld.h"
#include "game/decor/ClickToUnhide.h"
#include "game/decor/GameStateManager.h"

namespace roomy_test {
namespace {

using game::Util;

// Where the pointer goes at the start of a frame. Stay queues no move, so the pointer keeps the
// place it had in the frame before.
enum class Aim { Stay, Marker, Wall, Sky };
// The button edges queued for one frame. DownAndUp puts both in the same frame, a click too short
// for any frame to see the button held.
enum class Press { None, Down, Up, DownAndUp };

// One scripted frame: the pointer's move, then the button, then whether a physics step runs in it.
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
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class MarkerWorld : public DecorWorld {
protected:
    // Projects the object's centre through the camera as it stands at the time of the call and
    // drops the depth. After a camera move the point has to be asked for again.
    glm::vec2 ScreenOf(const std::string& path) {
        const engine::Camera* camera = Obj("Main Camera")->GetComponent<engine::Camera>();
        return glm::vec2(camera->WorldToScreenPoint(Obj(path)->transform().position()));
    }
};

class ClickToUnhideTest : public MarkerWorld, public ::testing::WithParamInterface<TapCase> {
protected:
    static constexpr int kMarker = 2;  // not 0, which the selection starts at

    void SetUp() override {
        MarkerWorld::SetUp();
        // Set after the base set-up and before the room opens, so the scripted frames can count on
        // a step of 0.02 s.
        engine::Time::fixedDeltaTime = 0.02f;
    }
    // A frame with exactly one physics step, or none: the accumulator keeps the
    // remainder of the set-up frame (1/60 s), below one step.
    void Run(const FrameStep& f) {
        // Input is queued before the frame runs, with the move ahead of the button, so a press
        // lands on the new place and not on the old one.
        switch (f.aim) {
            case Aim::Stay: break;
            case Aim::Marker: pointer.QueueMove(ScreenOf("Marker " + std::to_string(kMarker))); break;
            case Aim::Wall: pointer.QueueMove(ScreenOf("Wall")); break;
            // A screen point where the ray meets no collider, in contrast to Wall, where it meets
            // one that is not a marker.
            case Aim::Sky: pointer.QueueMove({20.0f, 700.0f}); break;
        }
        // Down is queued before up; the other order would leave the button pressed after a
        // DownAndUp frame.
        if (f.press == Press::Down || f.press == Press::DownAndUp) pointer.QueueButton(true);
        if (f.press == Press::Up || f.press == Press::DownAndUp) pointer.QueueButton(false);
        // About 0.0167 s is left over from set-up. A frame of 0.02 s makes 0.0367 s: one step,
        // with 0.0167 s left again. A frame of 0 s adds nothing and stays below a step. The
        // remainder is therefore the same after either kind, however many frames a case has.
        world->RunFrame(f.physicsStep ? engine::Time::fixedDeltaTime : 0.0f);
    }
    // Asks for both effects of a tap, the stored index and the visible list, so a tap that did
    // half its work does not pass.
    bool Selected() { return Util::currentSelectedObjectIndex == kMarker && Shown("List " + std::to_string(kMarker)); }
};

TEST_P(ClickToUnhideTest, TheReleaseSelectsOnlyWhenAStepOfItsFrameConfirmedTheTap) {
    OpenRoom({});
    // Shows that nothing is selected before the input, so a true result comes from the scripted
    // frames.
    ASSERT_FALSE(Selected());
    for (const FrameStep& f : GetParam().frames) Run(f);
    EXPECT_EQ(Selected(), GetParam().selects);
    // A tap that does not count must also end quietly, so errors are ruled out for the negative
    // cases too.
    EXPECT_EQ(Errors(), 0u);
}

// Wall and Sky differ in one point: both releases are off the marker, but the Wall case selects.
// The ray at the release has to hit some collider, not the marker itself; which marker is meant
// was settled by the press. A press and release in one frame do not select even though that frame
// has a step.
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
                {{Aim::Marker, Press::Down, false}, {Aim::Sky, Press::Up, true}},
                false},
        TapCase{"ThePointerSlidOntoAWallBehind",
                {{Aim::Marker, Press::Down, false}, {Aim::Wall, Press::Up, true}},
                true},
        TapCase{"PressedAndReleasedWithinOneFrame", {{Aim::Marker, Press::DownAndUp, true}}, false},
        TapCase{"HeldWithoutRelease",
                {{Aim::Marker, Press::Down, false},
                 {Aim::Stay, Press::None, true},
                 {Aim::Stay, Press::None, true},
                 {Aim::Stay, Press::None, true}},
                false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// The tap is confirmed as usual but finds no controller to receive it: exactly one error is logged
// and the selection keeps its starting 0.
TEST_F(ClickToUnhideTest, WithoutADecorControllerTheConfirmedReleaseEndsThere) {
    RoomSpec spec;
    spec.decorController = false;
    OpenRoom(spec);
    Run({Aim::Marker, Press::Down, false});
    Run({Aim::Stay, Press::Up, true});
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(Util::currentSelectedObjectIndex, 0);
}

TEST_F(ClickToUnhideTest, ABoundOnClickTakesTheTapInsteadOfTheDecorController) {
    RoomSpec spec;
    spec.levelManager = true;  // no object tagged "GameStateManager"
    OpenRoom(spec);
    // The call is bound by text: the target object, the component type, the method name and the
    // argument it passes. Renaming OnSpriteClick or LevelManager would break this binding without
    // a compile error.
    engine::SceneEventCall open{engine::Ref<engine::GameObject>(Obj("Controller")), "LevelManager", "OnSpriteClick",
                                engine::Value(kMarker)};
    // Added once the room is open and before the tap, as the component does not exist earlier.
    Obj("Marker " + std::to_string(kMarker))->GetComponent<game::ClickToUnhide>()->OnClick.calls.push_back(open);
    Run({Aim::Marker, Press::Down, false});
    Run({Aim::Stay, Press::Up, true});
    EXPECT_TRUE(Selected());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(ClickToUnhideTest, APlacedObjectsMarkerTakesNoMoreTaps) {
    OpenRoom({});
    auto& gsm = *Obj("Controller")->GetComponent<game::GameStateManager>();
    // Selects the marker and places its first variation. Selecting 0 afterwards moves the index
    // away from kMarker, so a tap that still worked would show as a change from 0 to 2.
    gsm.OnSpriteClick(kMarker);
    gsm.OnUIListOptionClick(0);
    gsm.OnSpriteClick(0);
    Run({Aim::Marker, Press::Down, false});
    Run({Aim::Stay, Press::Up, true});
    EXPECT_EQ(Util::currentSelectedObjectIndex, 0);
}

// A placed piece answers taps like a marker, on the furniture layer; its box is larger than
// what it shows, so a marker seen behind it takes the tap.
TEST_F(ClickToUnhideTest, APieceOpensItsListUnlessAMarkerStandsBehindTheTappedPoint) {
    CutScene(1.0);
    nlohmann::json room = RoomScene({});
    room["objects"].push_back(
        {{"name", "Piece"},
         {"layer", game::ClickToUnhide::kFurnitureLayer},
         {"position", {3.0, 0.0, 2.0}},
         {"components", nlohmann::json::array({{{"type", "BoxCollider"}, {"size", {4.0, 2.0, 1.0}}},
                                               {{"type", "ClickToUnhide"}, {"index", 1}}})}});
    room["objects"].push_back({{"name", "Bare Spot"}, {"position", {4.6, 0.9, 2.0}}});
    Scenes({{"Room 1", room.dump()}, {"MainMenu", R"({"objects": []})"}});
    ASSERT_TRUE(world->LoadScene("Room 1"));
    Frames(1);
    const auto tapAt = [&](const std::string& path) {
        pointer.QueueMove(ScreenOf(path));
        pointer.QueueButton(true);
        world->RunFrame(0.0f);
        pointer.QueueButton(false);
        world->RunFrame(engine::Time::fixedDeltaTime);
    };
    tapAt("Bare Spot");  // on the piece, nothing behind it
    EXPECT_EQ(Util::currentSelectedObjectIndex, 1);
    EXPECT_TRUE(Shown("List 1"));
    tapAt("Marker 2");  // the piece's box is in front, the marker seen behind it wins
    EXPECT_EQ(Util::currentSelectedObjectIndex, 2);
    EXPECT_TRUE(Shown("List 2"));
    EXPECT_FALSE(Shown("List 1"));
    EXPECT_EQ(Errors(), 0u);
}

// One click (down, held 0.1 s, up) at every frame phase over 60 consecutive frames, with the
// physics step the host chooses: headless frames of exactly 1/fps, or windowed frames that the
// frame cap holds to at least its period in whole milliseconds, some a millisecond longer and
// some a display refresh longer. Two markers take turns, so each click must show its own list.
struct RateCase {
    const char* name;
    int fps;
    bool windowed;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class OneClickAtAnyFrameRate : public MarkerWorld, public ::testing::WithParamInterface<RateCase> {};

// Sweeps the click over the frame and step pattern. The release frame needs a physics step of its
// own, so one frame without a step at the wrong moment loses a click and shows up here.
TEST_P(OneClickAtAnyFrameRate, OpensItsListAtEveryFramePhase) {
    const RateCase& rate = GetParam();
    // The period cut to whole milliseconds: 60 fps gives 16 ms, 144 fps gives 6 ms.
    const double capSeconds = std::floor(1000.0 / rate.fps) / 1000.0;
    // For windowed frames the step is chosen from half the shortest frame, 8 ms at 60 fps, because
    // their lengths vary; headless frames are all alike and use the full frame time.
    engine::Time::fixedDeltaTime = rate.windowed ? engine::Time::FixedStepFor(static_cast<float>(0.5 * capSeconds))
                                                 : engine::Time::FixedStepFor(1.0f / static_cast<float>(rate.fps));
    RoomSpec spec;
    spec.objects = 4;
    OpenRoom(spec);
    int frame = 0;
    // Every seventh frame is 1/60 s longer and every other third one 1 ms longer. At 60 fps,
    // frames 1, 3 and 7 last 16, 17 and about 32.7 ms. The counter runs on across clicks, so the
    // long frames fall on a different part of each click.
    const auto frameSeconds = [&] {
        ++frame;
        if (!rate.windowed) return 1.0f / static_cast<float>(rate.fps);
        const double jitter = frame % 7 == 0 ? 1.0 / 60.0 : (frame % 3 == 0 ? 0.001 : 0.0);
        return static_cast<float>(capSeconds + jitter);
    };
    int opened = 0;
    for (int phase = 0; phase < 60; ++phase) {
        world->RunFrame(frameSeconds());  // shifts the next click by one frame
        // Alternates between 1 and 2 and leaves out 0, where the selection starts, so neither the
        // initial state nor the previous click can pass for a hit.
        const int marker = 1 + phase % 2;
        pointer.QueueMove(ScreenOf("Marker " + std::to_string(marker)));
        pointer.QueueButton(true);
        // The press is handled in the first of these frames. At a steady 144 fps the button stays
        // down for 15 frames, since 14 of them last just 0.097 s.
        for (float held = 0.0f; held < 0.1f;) {
            const float dt = frameSeconds();
            world->RunFrame(dt);
            held += dt;
        }
        pointer.QueueButton(false);
        // The release gets this single frame, and the result is read straight after it; a list
        // that opened a frame later would count as a miss.
        world->RunFrame(frameSeconds());
        const bool shown = Util::currentSelectedObjectIndex == marker && Shown("List " + std::to_string(marker));
        EXPECT_TRUE(shown) << "click at phase " << phase;
        opened += shown ? 1 : 0;
    }
    EXPECT_EQ(opened, 60);
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, OneClickAtAnyFrameRate,
                         ::testing::Values(RateCase{"Headless30", 30, false}, RateCase{"Headless60", 60, false},
                                           RateCase{"Headless120", 120, false}, RateCase{"Headless144", 144, false},
                                           RateCase{"Windowed30", 30, true}, RateCase{"Windowed60", 60, true},
                                           RateCase{"Windowed120", 120, true}, RateCase{"Windowed144", 144, true}),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
