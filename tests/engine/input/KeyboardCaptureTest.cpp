// A modal overlay takes the keyboard: the game sees no key while it holds it,
// including in the frame it lets go.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace roomy_test {
namespace {

using engine::Input;
using engine::KeyCode;

TEST(KeyboardCaptureTest, TheGameSeesNoKeyWhileCapturedNorInTheFrameOfTheRelease) {
    engine::KeyboardState keys;
    keys.Capture(true);
    keys.QueueKey(KeyCode::Escape, true);
    keys.BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(keys.down(KeyCode::Escape));  // the overlay still reads it
    keys.Capture(false);                       // closed by that very key
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    keys.QueueKey(KeyCode::Escape, false);
    keys.BeginFrame();
    keys.QueueKey(KeyCode::Escape, true);
    keys.BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(KeyboardCaptureTest, CapturingAgainBeforeTheReleaseLandsKeepsTheKeyboard) {
    engine::KeyboardState keys;
    keys.Capture(true);
    keys.Capture(false);
    keys.Capture(true);  // a second video straight after the first
    keys.QueueKey(KeyCode::K, true);
    keys.BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::K));
}

}  // namespace
}  // namespace roomy_test
