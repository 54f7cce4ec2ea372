#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context for the
// renderer, SDL events in (keys, mouse and touch as the pointer), frame pacing
// out. Keeps Screen::width/height equal to the drawable size. F11 toggles
// full screen through DisplaySettings (F12, the screenshot, is the host's).
// Opens where the player left it (DisplaySettings, fitted to the displays there
// are now) and records where it is after it moved or changed size, and on close.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/render/gl/detail/GlContext.h"

struct SDL_Window;
struct _SDL_GameController;

namespace engine {
struct SdlLibrary;
}

namespace roomy {

class WindowBackend {
public:
    // The icon set on the window, from the content folder.
    static constexpr const char* kIconPath = "icons/window.png";

    // Null (with one error line) when no window can be opened. `size` (the player's --size)
    // wins over the remembered size; the window is still fitted to its display.
    static std::unique_ptr<WindowBackend> Open(const char* title, std::optional<engine::WindowSize> size);
    ~WindowBackend();

    // The GL context for the renderer (null, logged, when the driver has no 3.3 core);
    // it must be destroyed before this window. Swaps wait for the display's refresh.
    std::unique_ptr<engine::gl::GlContext> CreateGlContext();

    // Feeds this frame's SDL events to the keyboard, the pointer and the world; false once
    // the window closed. A click or tap whose release arrives in the same poll as its press
    // is spread over two frames (the release and every later event wait for the next one).
    bool PumpEvents(engine::KeyboardState& keyboard, engine::World& world);
    // Sleeps to honour the target frame rate (the renderer has presented already); input
    // arriving once half the period has passed starts the next frame early.
    void PaceFrame();
    // True once after the window was exposed, shown or restored: what it shows must be drawn again.
    bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }
    // The frame cap's period: every frame lasts at least this long (the target frame rate,
    // or 60 frames a second when the platform's own is asked for).
    static float ShortestFrameSeconds();
    // Real duration of the last frame, for the next one (capped at 0.1 s).
    float lastFrameSeconds() const { return lastFrameSeconds_; }
    // Minimised: the game is in the background and runs no frames.
    bool minimized() const { return minimized_; }
    // Sleeps until an event arrives (at most a quarter second) and leaves the time spent
    // out of the next frame, so nothing the game times runs on while it is held.
    void WaitWhileMinimized();

private:
    using Clock = std::chrono::steady_clock;

    explicit WindowBackend(const engine::SdlLibrary& sdl) : sdl_(sdl) {}
    void UpdateScreenSize();
    // Full screen or the chosen window size, as DisplaySettings holds them now.
    void ApplyDisplaySettings();
    // The displays SDL reports, in its order (up to the first it cannot measure).
    std::vector<engine::DisplayArea> Displays() const;
    void SetIcon();
    // Into DisplaySettings: the window's rectangle and display, or only the display (and
    // that it is maximised) while it is full screen or maximised: its own rectangle is then
    // not what SDL reports.
    void RecordPlacement();
    // Opens the first game controller when none is open, closes one that went away.
    void UpdateController();
    // SDL window coordinates (top left, points) to screen pixels from the bottom left.
    glm::vec2 ToScreen(float x, float y) const;

    const engine::SdlLibrary& sdl_;
    SDL_Window* window_ = nullptr;
    Clock::time_point lastTick_;
    bool minimized_ = false;
    std::uint64_t appliedDisplay_ = 0;
    // Set when the window moved or changed size; recorded once it has been still a moment,
    // so dragging it does not write the settings file on every step.
    std::optional<Clock::time_point> placementChangedAt_;
    bool controllerSystem_ = false;
    _SDL_GameController* controller_ = nullptr;
    bool redrawRequested_ = false;
    bool relativeMouse_ = false;  // SDL holds the cursor for mouse-look (the pointer is captured)
    float lastFrameSeconds_ = 1.0f / 60.0f;
    std::optional<std::int64_t> activeFinger_;  // the one touch that drives the pointer
    // A release that came in the same poll as its press, held for the next frame: a tap
    // then lasts a frame, with a physics step in it, as the scene's markers need.
    std::optional<glm::vec2> heldRelease_;
};

}  // namespace roomy
