#pragma once
// The window the player asked for: full screen or a window of a given size,
// stored in the player's settings ("fullScreen", "windowWidth", "windowHeight")
// so the next launch opens the same way. The game and F11 change it here; the
// windowed host applies a change at the start of the next frame (headless
// runs only keep the values). The window also records where it was ("windowX",
// "windowY", "windowDisplay", "windowMaximized") and the size it was dragged to,
// without asking for anything to be applied. Main thread only.
#include <array>
#include <cstdint>

#include "engine/platform/detail/WindowPlacement.h"

namespace engine {

struct WindowSize {
    int width = 1280;
    int height = 720;
    bool operator==(const WindowSize&) const = default;
};

class DisplaySettings {
public:
    // The window sizes a player can pick; the first is the default.
    static constexpr std::array<WindowSize, 4> kWindowSizes{{{1280, 720}, {1600, 900}, {1920, 1080}, {960, 540}}};
    // What a window can be: below this the UI's smallest labels would fall under 12 px.
    static constexpr WindowSize kSmallestWindow{1024, 576};
    // What a stored size is clamped to at least: the smallest offered (the window itself
    // then opens at kSmallestWindow).
    static constexpr WindowSize kSmallestStored{960, 540};
    static constexpr int kLargestWindowSide = 8192;
    // Saved positions beyond this are nonsense (no desktop is that wide) and read as none.
    static constexpr int kFarthestPosition = 1 << 20;
    // Display indices from this on read as none.
    static constexpr int kMostDisplays = 64;

    static bool fullScreen();
    static void SetFullScreen(bool on);
    // The stored size within kSmallestStored..kLargestWindowSide; the default when none is stored.
    static WindowSize windowSize();
    // Only the sizes in kWindowSizes: the player's pick in the settings.
    static void SetWindowSize(WindowSize size);
    // Changes with every Set that changed something, so the host knows to apply it.
    static std::uint64_t generation();

    // Everything saved about the window, each value read sane: a number out of its range is
    // clamped (sizes) or reads as absent (position, display), another kind reads as absent.
    static SavedWindow savedWindow();
    // The window's own rectangle (neither full screen nor maximised) and its display, as the
    // window reports them: written in one save when something changed; the generation stays.
    static void RememberWindow(const ScreenRect& rect, int display);
    // Maximised on `display`: its own rectangle stays as it was before.
    static void RememberMaximized(int display);
    // Full screen: only which display the window is on.
    static void RememberDisplay(int display);
};

}  // namespace engine
