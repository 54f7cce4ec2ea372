#pragma once
// Holds the screen size for one scope: whatever the scope sets (by hand, or by
// making a headless renderer, which takes its size as the screen's) is put back
// to the size of before when the scope ends.
#include "engine/render/Screen.h"

namespace roomy_test {

class ScopedScreenSize {
public:
    ScopedScreenSize() = default;
    ScopedScreenSize(int width, int height) {
        engine::Screen::width = width;
        engine::Screen::height = height;
    }
    ~ScopedScreenSize() {
        engine::Screen::width = width_;
        engine::Screen::height = height_;
    }
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

private:
    // Initialised before the constructor's body sets a new size.
    int width_ = engine::Screen::width;
    int height_ = engine::Screen::height;
};

}  // namespace roomy_test
