#pragma once
// The size of the screen (the window's drawable area, or the headless frame
// buffer) in pixels. Screen coordinates have their origin at the bottom left,
// as pointer positions do; the immediate-mode GUI alone measures from the top left.
namespace engine {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    // The smallest window the game opens or resizes to; the UI is laid out so
    // that no text is under 12 px at this size (canvas scale 0.8).
    static constexpr int kMinimumWidth = 1024;
    static constexpr int kMinimumHeight = 576;
    static float aspect() { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace engine
