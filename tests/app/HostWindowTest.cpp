// The windowed host on SDL's offscreen video driver: what minimising does to the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "OffscreenVideo.h"
#include "engine/core/Time.h"
#include "tests/support/ScopedEnv.h"

namespace roomy_test {
namespace {

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class HostWindowTest : public HostFixture {
protected:
    ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    // No sound card here: ALSA's failed open would leave its error channel allocated.
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
};

// Sent to the background, the game stands still (a challenge's countdown must not run out
// unseen) and goes on from where it was once restored.
TEST_F(HostWindowTest, AMinimisedWindowRunsNoFramesUntilRestored) {
    ASSERT_TRUE(KeepOffscreenVideoUp()) << SDL_GetError();
    roomy::HostOptions options = Options();
    options.headless = false;
    host = std::make_unique<roomy::Host>(options);
    ASSERT_TRUE(host->Start());
    host->Frame();

    // SDL hands an event over at the latest in the second poll after it was sent.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    host->Frame();
    host->Frame();
    const std::int64_t frames = host->framesRun();
    const std::int64_t begun = engine::Time::frameCount;
    const double clock = engine::Time::time;
    for (int i = 0; i < 3; ++i) host->Frame();
    EXPECT_EQ(host->framesRun(), frames);
    EXPECT_EQ(engine::Time::frameCount, begun);
    EXPECT_EQ(engine::Time::time, clock);

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    host->Frame();
    host->Frame();
    EXPECT_GE(host->framesRun(), frames + 1);
    EXPECT_GT(engine::Time::time, clock);
}

}  // namespace
}  // namespace roomy_test
