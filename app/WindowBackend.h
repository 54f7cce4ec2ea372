#pragma once
// The desktop window: SDL2 events in, frame pacing out. Rendering into it is
// the renderer's job; until a renderer is attached the window shows a clear colour.
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"

struct SDL_Window;

namespace roomy {

class WindowBackend {
public:
    // Null (with one error line) when no window can be opened.
    static std::unique_ptr<WindowBackend> Open(const char* title, int width, int height);
    ~WindowBackend();

    // Feeds this frame's SDL events to the keyboard and the world; false once the window closed.
    bool PumpEvents(engine::KeyboardState& keyboard, engine::World& world);
    // Shows the frame and sleeps to honour the target frame rate.
    void Present();
    // Real duration of the last frame, for the next one (capped at 0.1 s).
    float lastFrameSeconds() const { return lastFrameSeconds_; }

private:
    WindowBackend() = default;
    SDL_Window* window_ = nullptr;
    void* renderer_ = nullptr;
    unsigned long long lastTicks_ = 0;
    bool minimized_ = false;
    float lastFrameSeconds_ = 1.0f / 60.0f;
};

}  // namespace roomy
