// Opening the desktop window where there is no display.
#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedScreenSize.h"
#include "OffscreenVideo.h"
#include "app/WindowBackend.h"
#include "engine/core/Log.h"

namespace roomy_test {
namespace {

// Without a display SDL still "opens" a window through its offscreen driver; the game
// would then run unseen, so the window refuses and says why.
TEST(WindowBackendTest, NoDisplayOpensNoWindow) {
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    const std::size_t since = engine::Log::NextSequence();
    EXPECT_EQ(roomy::WindowBackend::Open("Roomy", engine::WindowSize{320, 200}), nullptr);
    EXPECT_TRUE(
        engine::Log::Contains("Cannot open a window: no display found (SDL has only its 'offscreen' video driver)",
                              since));
}

// Asked for by name, the invisible driver is a developer's choice and opens.
TEST(WindowBackendTest, OffscreenDriverNamedInTheEnvironmentOpens) {
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    ASSERT_TRUE(KeepOffscreenVideoUp()) << SDL_GetError();
    ScopedScreenSize screen;  // the window's drawable area becomes the screen
    EXPECT_NE(roomy::WindowBackend::Open("Roomy", engine::WindowSize{320, 200}), nullptr);
}

}  // namespace
}  // namespace roomy_test
