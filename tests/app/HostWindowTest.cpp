// The windowed host on SDL's offscreen video driver: what minimising does to the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "OffscreenVideo.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedScreenSize.h"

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
    // The window is fitted to the offscreen driver's 1024x768 display, and its drawable is the screen.
    ScopedScreenSize screen_;

    void SetUp() override {
        HostFixture::SetUp();
        ASSERT_TRUE(KeepOffscreenVideoUp()) << SDL_GetError();
    }
};

// Sent to the background, the game stands still (a challenge's countdown must not run out
// unseen) and goes on from where it was once restored.
TEST_F(HostWindowTest, AMinimisedWindowRunsNoFramesUntilRestored) {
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

// A quick click (a touchpad's tap, a click in a slow frame) reaches SDL as press and release
// in one poll. A marker in a room takes a tap only once a physics step has seen the pointer
// down, so the release must come a frame later.
struct QuickTap {
    const char* name;
    SDL_EventType down, up;
    friend void PrintTo(const QuickTap& c, std::ostream* os) { *os << c.name; }
};

void PushPointer(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
        event.tfinger.fingerId = 7;
        event.tfinger.x = 0.25f;
        event.tfinger.y = 0.5f;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = 80;
        event.button.y = 100;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class QuickTapTest : public HostWindowTest, public ::testing::WithParamInterface<QuickTap> {};

TEST_P(QuickTapTest, APressAndReleaseInOnePollLastAFrame) {
    roomy::HostOptions options = Options();
    options.headless = false;
    host = std::make_unique<roomy::Host>(options);
    ASSERT_TRUE(host->Start());
    host->Frame();

    PushPointer(GetParam().down);
    PushPointer(GetParam().up);
    int frames = 0;
    do {
        host->Frame();
    } while (!engine::Pointer::wentDown() && ++frames < 3);
    ASSERT_TRUE(engine::Pointer::wentDown());
    EXPECT_TRUE(engine::Pointer::pressed());
    EXPECT_FALSE(engine::Pointer::wentUp());

    host->Frame();
    EXPECT_FALSE(engine::Pointer::wentDown());
    EXPECT_TRUE(engine::Pointer::wentUp());
    EXPECT_FALSE(engine::Pointer::pressed());

    // A second tap is a tap of its own: nothing of the first is left over.
    PushPointer(GetParam().down);
    PushPointer(GetParam().up);
    frames = 0;
    do {
        host->Frame();
    } while (!engine::Pointer::wentDown() && ++frames < 3);
    ASSERT_TRUE(engine::Pointer::wentDown());
    EXPECT_FALSE(engine::Pointer::wentUp());
    host->Frame();
    EXPECT_TRUE(engine::Pointer::wentUp());
    host->Frame();
    EXPECT_FALSE(engine::Pointer::wentUp());
    EXPECT_FALSE(engine::Pointer::pressed());
}

INSTANTIATE_TEST_SUITE_P(Taps, QuickTapTest,
                         ::testing::Values(QuickTap{"Mouse", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP},
                                           QuickTap{"Finger", SDL_FINGERDOWN, SDL_FINGERUP}),
                         [](const ::testing::TestParamInfo<QuickTap>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
