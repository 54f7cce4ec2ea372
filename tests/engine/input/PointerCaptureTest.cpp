// Mouse-look: a captured pointer reports movement only, and Escape lets it go
// without the game seeing that press.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Pointer.h"

namespace roomy_test {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Pointer;

TEST(PointerCaptureTest, ACapturedPointerReportsItsMovementAndStaysWhereItWas) {
    engine::PointerState pointer;
    pointer.QueueMove({100.0f, 50.0f});
    pointer.QueueLook({5.0f, 5.0f});  // not captured: no look
    pointer.BeginFrame();
    EXPECT_EQ(Pointer::lookDelta(), glm::vec2(0.0f));
    Pointer::SetCaptured(true);
    EXPECT_TRUE(Pointer::captured());
    pointer.QueueLook({3.0f, -1.0f});
    pointer.QueueLook({4.0f, 2.0f});
    pointer.BeginFrame();
    EXPECT_EQ(Pointer::lookDelta(), glm::vec2(7.0f, 1.0f));
    EXPECT_EQ(Pointer::position(), glm::vec2(100.0f, 50.0f));
    EXPECT_EQ(Pointer::delta(), glm::vec2(0.0f));
    pointer.BeginFrame();
    EXPECT_EQ(Pointer::lookDelta(), glm::vec2(0.0f)) << "one frame's movement";
}

TEST(PointerCaptureTest, EscapeReleasesACapturedPointerAndThatPressReachesNoOne) {
    engine::PointerState pointer;
    engine::KeyboardState keys;
    pointer.SetCaptured(true);
    keys.QueueKey(KeyCode::Escape, true);
    keys.BeginFrame();
    EXPECT_FALSE(Pointer::captured());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    keys.QueueKey(KeyCode::Escape, false);
    keys.BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    keys.QueueKey(KeyCode::Escape, true);  // free now: the next press is the game's
    keys.BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace roomy_test
