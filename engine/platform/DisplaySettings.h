#pragma once
// The window the player asked for: full screen or a window of a given size,
// stored in the player's settings ("fullScreen", "windowWidth", "windowHeight")
// so the next launch opens the same way. The game and F11 change it here; the
// windowed host applies a change at the start of the next frame (headless
// runs only keep the values). Main thread only.
#include <array>
#include <cstdint>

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

    static bool fullScreen();
    static void SetFullScreen(bool on);
    // A stored size that is not in kWindowSizes reads as the default.
    static WindowSize windowSize();
    static void SetWindowSize(WindowSize size);
    // Changes with every Set that changed something, so the host knows to apply it.
    static std::uint64_t generation();
};

}  // namespace engine
