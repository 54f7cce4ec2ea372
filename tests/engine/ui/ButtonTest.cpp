// Button clicks: down and up on the same button, which must be the topmost
// raycast target; scene bindings, code handlers and the pressed/disabled tints.
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/detail/UiDrawList.h"

namespace roomy_test {
namespace {

using engine::Button;

const glm::vec2 kOn{150, 150};     // inside the button at 100,100 200x100
const glm::vec2 kOnEdge{299, 199};  // its last pixel
const glm::vec2 kOff{600, 500};

// One canvas with one button, whose click is counted twice: by a component reached through a scene
// binding and by a listener added in code. GoogleTest builds a new fixture for each test, so both
// counts start at 0.
class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        // The base set-up goes first, as the lines below build on the scene the base class
        // provides.
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        button = MakeButton("Button", canvas, {100, 100, 200, 100});
        counter = scene->CreateObject("Counter")->AddComponent<UiClickCounter>();
        // The binding names the component and its method as strings, so renaming either is not
        // caught by the compiler but shows up here as missing clicks.
        button->onClick.calls.push_back(
            {engine::Ref<engine::GameObject>(&counter->gameObject()), "UiClickCounter", "Count", {}});
        button->onClick.AddListener([this] { ++listenerCalls; });
    }
    // The colour the button's image was drawn with in the last frame.
    glm::vec4 DrawnColour() const {
        const auto& quads = engine::UiDrawList::Frame().quads();
        // With nothing drawn, this gives -1 in each channel, a colour that matches no tint, so the
        // comparison fails instead of reading an empty list.
        return quads.empty() ? glm::vec4(-1.0f) : quads.front().color;
    }

    engine::GameObject* canvas = nullptr;
    Button* button = nullptr;
    UiClickCounter* counter = nullptr;
    int listenerCalls = 0;
};

// Each frame is a pointer position and the button changes within it: {true} is a press, {false} a
// release, {} no change, and {true, false} both in one frame.
struct GestureCase {
    const char* name;
    std::vector<PointerFrame> frames;
    int clicks;
    friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }
};

// ButtonTest is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class ButtonGestureTable : public ButtonTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ButtonGestureTable, ClickNeedsDownAndUpOnTheButton) {
    Play(GetParam().frames);
    Frames(2);  // nothing more comes of it later
    EXPECT_EQ(counter->count, GetParam().clicks);
    EXPECT_EQ(listenerCalls, GetParam().clicks);
}

// The path between press and release does not matter, only where each happens: sliding off and
// back still clicks, while releasing off the button or pressing elsewhere first does not.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTable,
    ::testing::Values(
        GestureCase{"TapOnIt", {{kOn, {true}}, {kOn, {false}}}, 1},
        GestureCase{"HeldThenReleasedOnIt", {{kOn, {true}}, {kOn, {}}, {kOn, {}}, {kOnEdge, {false}}}, 1},
        GestureCase{"TapWithinOneFrame", {{kOn, {true, false}}}, 1},
        GestureCase{"TwoTaps", {{kOn, {true}}, {kOn, {false}}, {kOn, {true}}, {kOn, {false}}}, 2},
        GestureCase{"SlidesOffBeforeRelease", {{kOn, {true}}, {kOff, {}}, {kOff, {false}}}, 0},
        GestureCase{"SlidesOffAndBack", {{kOn, {true}}, {kOff, {}}, {kOn, {false}}}, 1},
        GestureCase{"PressBeganElsewhere", {{kOff, {true}}, {kOn, {}}, {kOn, {false}}}, 0},
        GestureCase{"HoverOnly", {{kOn, {}}, {kOn, {}}}, 0}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, ClickIsRaisedInTheReleaseFrame) {
    Play({{kOn, {true}}, {kOn, {}}});
    // Two frames of holding give no click. The count is then read straight after the release
    // frame, with no further frame in which a late click could arrive.
    EXPECT_EQ(counter->count, 0);
    Play({{kOn, {false}}});
    EXPECT_EQ(counter->count, 1);
}

TEST_F(ButtonTest, HandlerReplacesTheBindingsUntilCleared) {
    int handled = 0;
    // While a handler is set, a tap calls it alone; neither the scene binding nor the code
    // listener runs.
    button->SetHandler([&] { ++handled; });
    Tap(kOn);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(listenerCalls, 0);

    // An empty function removes the handler, and the next tap reaches the binding and the listener
    // again.
    button->SetHandler({});
    Tap(kOn);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(listenerCalls, 1);
}

TEST_F(ButtonTest, ThrowingHandlerIsLoggedAndPlayGoesOn) {
    button->SetHandler([] { throw std::runtime_error("no level"); });
    Tap(kOn);
    // The exception does not leave the frame: it becomes exactly one logged error, counted from
    // logStart. The tap that follows shows that the button still works.
    EXPECT_EQ(engine::Log::CountErrors(logStart), 1u);
    button->SetHandler({});
    Tap(kOn);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(ButtonTest, NotInteractableDoesNothingButStillTakesThePointer) {
    button->interactable = false;
    Play({{kOn, {true}}});
    // The button still counts as UI under the pointer, so the press is not left to the world
    // behind it. The disabled tint also wins over the pressed one here.
    EXPECT_TRUE(engine::Pointer::overUi());
    EXPECT_EQ(DrawnColour(), button->disabledColor);
    Play({{kOn, {false}}});
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(listenerCalls, 0);
}

TEST_F(ButtonTest, TurnedNotInteractableDuringThePressGivesNoClick) {
    Play({{kOn, {true}}});
    // The press began while the button was interactable, so this shows that the state at the
    // release counts as well.
    button->interactable = false;
    Play({{kOn, {false}}});
    EXPECT_EQ(counter->count, 0);
}

// Unlike a button that is not interactable, which shows disabledColor, a disabled one leaves its
// image untinted.
TEST_F(ButtonTest, DisabledButtonDoesNothing) {
    button->SetEnabled(false);
    Tap(kOn);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(DrawnColour(), glm::vec4(1.0f));  // no tint from a disabled button
}

TEST_F(ButtonTest, OverlayAboveTheButtonTakesItsClick) {
    // The image covers the whole 200x100 button and, as its child, lies above it. It takes the
    // pointer, and the click is not passed up to the parent.
    MakeImage("Lock", &button->gameObject(), {0, 0, 200, 100});  // child 0, as a level's lock is
    Tap(kOn);
    EXPECT_EQ(counter->count, 0);
}

TEST_F(ButtonTest, PressedTintWhileHeldOnIt) {
    Play({{kOn, {}}});
    EXPECT_EQ(DrawnColour(), button->highlightedColor);  // resting on it: the hover tint
    Play({{kOn, {true}}});
    EXPECT_EQ(DrawnColour(), button->pressedColor);
    EXPECT_TRUE(button->isPressed());
    Play({{kOff, {}}});  // slid off: no longer shown pressed
    EXPECT_EQ(DrawnColour(), glm::vec4(1.0f));
    // Coming back with the press still held restores the pressed tint, not the hover one, so the
    // button remembers the press while the pointer is away.
    Play({{kOn, {}}});
    EXPECT_EQ(DrawnColour(), button->pressedColor);
    Play({{kOn, {false}}});
    // The pointer is still resting on the button after the release, so the tint falls back to
    // hover rather than to white.
    EXPECT_EQ(DrawnColour(), button->highlightedColor);
    EXPECT_FALSE(button->isPressed());
    Play({{kOff, {}}});
    EXPECT_EQ(DrawnColour(), glm::vec4(1.0f));
}

// Where a press begins decides who owns it until its release frame is over. Only the frame after
// that goes by position again, which is why overUi turns false one frame after the release.
TEST_F(ButtonTest, PressThatBeganOnTheUiKeepsThePointerWhileHeld) {
    Play({{kOn, {true}}});
    EXPECT_TRUE(engine::Pointer::overUi());
    Play({{kOff, {}}});  // off every UI element, but the press is the UI's
    EXPECT_TRUE(engine::Pointer::overUi());
    Play({{kOff, {false}}});
    EXPECT_TRUE(engine::Pointer::overUi());  // its release too
    Play({{kOff, {}}});
    EXPECT_FALSE(engine::Pointer::overUi());
    Play({{kOff, {true}}});  // a press that begins off the UI is the world's
    EXPECT_FALSE(engine::Pointer::overUi());
}

TEST_F(ButtonTest, DestroyedDuringThePressGivesNoClickAndNoCrash) {
    Play({{kOn, {true}}});
    // Only the counter is read after this, and it sits on an object of its own; the button pointer
    // must not be used again.
    engine::Destroy(&button->gameObject());
    Play({{kOn, {}}, {kOn, {false}}});
    EXPECT_EQ(counter->count, 0);
}

}  // namespace
}  // namespace roomy_test
