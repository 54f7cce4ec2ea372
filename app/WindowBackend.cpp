#include "app/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/platform/detail/SdlLibrary.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace roomy {
namespace {

engine::KeyCode FromSdl(SDL_Keycode key) {
    using engine::KeyCode;
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;  // either Enter presses the ringed button
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

engine::GamepadButton FromSdl(SDL_GameControllerButton button) {
    using engine::GamepadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::Count;
    }
}

// SDL's axes run -32768..32767 with y downwards; the game's are -1..1 with y upwards.
void QueueAxis(engine::GamepadState& pad, SDL_GameControllerAxis axis, Sint16 raw) {
    using engine::GamepadAxis;
    const float value = static_cast<float>(raw) / 32767.0f;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: pad.QueueAxis(GamepadAxis::LeftX, value); break;
        case SDL_CONTROLLER_AXIS_LEFTY: pad.QueueAxis(GamepadAxis::LeftY, -value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: pad.QueueAxis(GamepadAxis::RightX, value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad.QueueAxis(GamepadAxis::RightY, -value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.QueueAxis(GamepadAxis::LeftTrigger, value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.QueueAxis(GamepadAxis::RightTrigger, value); break;
        default: break;
    }
}

static_assert(engine::DisplaySettings::kSmallestWindow ==
              engine::WindowSize{engine::Screen::kMinimumWidth, engine::Screen::kMinimumHeight});
constexpr engine::WindowLimits kLimits{engine::Screen::kMinimumWidth, engine::Screen::kMinimumHeight};
// A move or resize is recorded once the window has stayed put this long.
constexpr std::chrono::milliseconds kPlacementSettles{500};

bool ShowsNothing(const char* videoDriver) {
    return videoDriver != nullptr &&
           (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
}

bool Requested(const char* videoDriver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked != nullptr && videoDriver != nullptr && std::strstr(asked, videoDriver) != nullptr;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const char* title, std::optional<engine::WindowSize> size) {
    // Before anything else of SDL: without the library there is no window.
    std::string error;
    const engine::SdlLibrary* sdl = engine::SdlLibrary::Get(error);
    if (sdl == nullptr) {
        engine::Log::Error("Cannot open a window: cannot load SDL2 (" + error + ")");
        return nullptr;
    }
    if (sdl->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("Cannot open a window: ") + sdl->GetError());
        return nullptr;
    }
    std::unique_ptr<WindowBackend> backend(new WindowBackend(*sdl));
    // With no display SDL falls back to drivers that show nothing: the game would play on
    // unseen. They stay available to whoever names one in SDL_VIDEODRIVER.
    const char* driver = sdl->GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !Requested(driver)) {
        engine::Log::Error(std::string("Cannot open a window: no display found (SDL has only its '") + driver +
                           "' video driver)");
        return nullptr;
    }
    if (!engine::gl::GlContext::SetWindowAttributes(*sdl)) {
        engine::Log::Error(std::string("Cannot open a window: ") + sdl->GetError());
        return nullptr;
    }
    engine::SavedWindow saved = engine::DisplaySettings::savedWindow();
    if (size) {
        // The size asked for is the size shown: not maximised over it.
        saved.width = size->width;
        saved.height = size->height;
        saved.maximized = false;
    }
    const std::vector<engine::DisplayArea> displays = backend->Displays();
    const engine::WindowPlacement place = engine::PlaceWindow(saved, displays, kLimits);
    const int x = displays.empty() ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.rect.x;
    const int y = displays.empty() ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.rect.y;
    // Full screen from the start (never a window first), on the display of its rectangle,
    // which is also what it returns to on leaving full screen.
    const Uint32 fullScreen = place.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    const Uint32 maximized = place.maximized ? SDL_WINDOW_MAXIMIZED : 0;
    backend->window_ = sdl->CreateWindow(title, x, y, place.rect.width, place.rect.height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                             SDL_WINDOW_SHOWN | fullScreen | maximized);
    if (!backend->window_) {
        engine::Log::Error(std::string("Cannot open a window: ") + sdl->GetError());
        return nullptr;
    }
    // Below this the UI's smallest labels would fall under 12 px.
    sdl->SetWindowMinimumSize(backend->window_, engine::Screen::kMinimumWidth, engine::Screen::kMinimumHeight);
    // Without controller support the game still plays with keys and mouse.
    if (sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        backend->controllerSystem_ = true;
    } else {
        engine::Log::Warning(std::string("No game controller support: ") + sdl->GetError());
    }
    backend->SetIcon();
    backend->appliedDisplay_ = engine::DisplaySettings::generation();
    // What it opened as (a --size, a fitted rectangle) is what the next launch gets.
    backend->placementChangedAt_ = Clock::now();
    backend->UpdateScreenSize();
    backend->lastTick_ = Clock::now();
    return backend;
}

WindowBackend::~WindowBackend() {
    if (window_) RecordPlacement();
    if (controller_) sdl_.GameControllerClose(controller_);
    if (controllerSystem_) sdl_.QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window_) sdl_.DestroyWindow(window_);
    sdl_.QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<engine::gl::GlContext> WindowBackend::CreateGlContext() {
    std::unique_ptr<engine::gl::GlContext> context = engine::gl::GlContext::CreateForWindow(sdl_, window_);
    // Vsync where the driver offers it; the frame pacing below covers the rest.
    if (context) sdl_.GL_SetSwapInterval(1);
    return context;
}

void WindowBackend::UpdateController() {
    if (!controllerSystem_) return;
    if (controller_ && !sdl_.GameControllerGetAttached(controller_)) {
        sdl_.GameControllerClose(controller_);
        controller_ = nullptr;
        // Unplugged mid-press: nothing stays held.
        if (engine::GamepadState* pad = engine::GamepadState::Current()) {
            for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b) {
                pad->QueueButton(static_cast<engine::GamepadButton>(b), false);
            }
            for (int a = 0; a < static_cast<int>(engine::GamepadAxis::Count); ++a) {
                pad->QueueAxis(static_cast<engine::GamepadAxis>(a), 0.0f);
            }
        }
    }
    if (controller_) return;
    // The first controller there is drives the game; events of others are not opened.
    for (int i = 0; i < sdl_.NumJoysticks(); ++i) {
        if (!sdl_.IsGameController(i)) continue;
        controller_ = sdl_.GameControllerOpen(i);
        if (controller_) return;
    }
}

void WindowBackend::ApplyDisplaySettings() {
    appliedDisplay_ = engine::DisplaySettings::generation();
    if (engine::DisplaySettings::fullScreen()) {
        sdl_.SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    sdl_.SetWindowFullscreen(window_, 0);
    const engine::WindowSize size = engine::DisplaySettings::windowSize();
    engine::ScreenRect rect{0, 0, size.width, size.height};
    sdl_.GetWindowPosition(window_, &rect.x, &rect.y);
    // A size picked for a larger display is fitted to this one, and the window kept on it
    // with its frame (title bar and borders) too.
    const std::vector<engine::DisplayArea> displays = Displays();
    const int display = sdl_.GetWindowDisplayIndex(window_);
    if (display >= 0 && display < static_cast<int>(displays.size())) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (sdl_.GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
        const int across = left + right, down = top + bottom;
        const engine::ScreenRect frame = engine::FitInside({rect.x - left, rect.y - top, rect.width + across,
                                                            rect.height + down},
                                                           displays[static_cast<std::size_t>(display)],
                                                           {kLimits.minWidth + across, kLimits.minHeight + down});
        rect = {frame.x + left, frame.y + top, frame.width - across, frame.height - down};
    }
    sdl_.SetWindowSize(window_, rect.width, rect.height);
    int x = 0, y = 0;
    sdl_.GetWindowPosition(window_, &x, &y);
    if (x != rect.x || y != rect.y) sdl_.SetWindowPosition(window_, rect.x, rect.y);
}

std::vector<engine::DisplayArea> WindowBackend::Displays() const {
    std::vector<engine::DisplayArea> displays;
    const int count = sdl_.GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{}, usable{};
        // A gap would renumber the displays after it: the list stops there instead.
        if (sdl_.GetDisplayBounds(i, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) break;
        if (sdl_.GetDisplayUsableBounds(i, &usable) != 0) usable = bounds;
        displays.push_back({{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}});
    }
    return displays;
}

void WindowBackend::SetIcon() {
    const std::shared_ptr<const engine::Sprite> icon = engine::Sprite::Load(kIconPath);
    if (!icon || !icon->image()) return;  // said why; a window without an icon still plays
    const engine::Image& image = *icon->image();
    // SDL only reads the pixels: it copies them into the window's icon property.
    SDL_Surface* surface = sdl_.CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                               image.width, image.height, 32,
                                                               static_cast<int>(image.RowBytes()),
                                                               SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Warning(std::string("The window has no icon: ") + sdl_.GetError());
        return;
    }
    sdl_.SetWindowIcon(window_, surface);
    sdl_.FreeSurface(surface);
}

void WindowBackend::RecordPlacement() {
    placementChangedAt_.reset();
    const Uint32 flags = sdl_.GetWindowFlags(window_);
    if (flags & SDL_WINDOW_HIDDEN) return;
    const int display = sdl_.GetWindowDisplayIndex(window_);
    // Minimised, it keeps whatever it was before.
    if (flags & SDL_WINDOW_MINIMIZED) return;
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) {
        if (display < 0) return;
        if (flags & SDL_WINDOW_FULLSCREEN) {
            engine::DisplaySettings::RememberDisplay(display);
        } else {
            engine::DisplaySettings::RememberMaximized(display);
        }
        return;
    }
    engine::ScreenRect rect;
    sdl_.GetWindowPosition(window_, &rect.x, &rect.y);
    sdl_.GetWindowSize(window_, &rect.width, &rect.height);
    // SDL reports where the inside of the window is, but a new window is placed by its frame
    // (the desktop's title bar and border): kept as the frame's, it reopens where it was
    // instead of a title bar lower each run.
    int top = 0, left = 0;
    if (sdl_.GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        rect.x -= left;
        rect.y -= top;
    }
    engine::DisplaySettings::RememberWindow(rect, std::max(display, 0));
}

void WindowBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    sdl_.GL_GetDrawableSize(window_, &w, &h);
    if (w > 0 && h > 0) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
}

glm::vec2 WindowBackend::ToScreen(float x, float y) const {
    // Window coordinates are points; the drawable may have more pixels (high-DPI displays).
    int windowW = 0, windowH = 0;
    sdl_.GetWindowSize(window_, &windowW, &windowH);
    const float sx = windowW > 0 ? static_cast<float>(engine::Screen::width) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(engine::Screen::height) / static_cast<float>(windowH) : 1.0f;
    // Pixel centres, with y flipped: SDL counts from the top, the screen from the bottom.
    return {(x + 0.5f) * sx, static_cast<float>(engine::Screen::height) - (y + 0.5f) * sy};
}

bool WindowBackend::PumpEvents(engine::KeyboardState& keyboard, engine::World& world) {
    if (engine::Application::sleepTimeout() == engine::Application::kNeverSleep) {
        sdl_.DisableScreenSaver();
    } else {
        sdl_.EnableScreenSaver();
    }
    if (appliedDisplay_ != engine::DisplaySettings::generation()) ApplyDisplaySettings();
    UpdateScreenSize();
    engine::PointerState* pointer = engine::PointerState::Current();
    // The game asks for mouse-look through the pointer; the window hides and holds the cursor.
    const bool capture = pointer && pointer->captured();
    if (capture != relativeMouse_) {
        sdl_.SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
        relativeMouse_ = capture;
    }
    if (pointer && heldRelease_) {
        pointer->QueueMove(*heldRelease_);
        pointer->QueueButton(false);
    }
    heldRelease_.reset();
    bool pressed = false;  // a press went to the pointer in this poll
    const auto release = [&](glm::vec2 at) {
        if (pressed) {
            heldRelease_ = at;
            return;
        }
        pointer->QueueMove(at);
        pointer->QueueButton(false);
    };
    SDL_Event e;
    bool open = true;
    while (!heldRelease_ && sdl_.PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) keyboard.QueueKey(FromSdl(e.key.keysym.sym), true);
                // Through the settings, so the settings panel shows it and the next launch keeps it.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    engine::DisplaySettings::SetFullScreen(!engine::DisplaySettings::fullScreen());
                }
                break;
            case SDL_KEYUP: keyboard.QueueKey(FromSdl(e.key.keysym.sym), false); break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED: UpdateController(); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (engine::GamepadState* pad = engine::GamepadState::Current()) {
                    pad->QueueButton(FromSdl(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
                                     e.type == SDL_CONTROLLERBUTTONDOWN);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (engine::GamepadState* pad = engine::GamepadState::Current()) {
                    QueueAxis(*pad, static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
                }
                break;
            // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID; the finger events carry them.
            case SDL_MOUSEMOTION:
                if (pointer && e.motion.which != SDL_TOUCH_MOUSEID) {
                    if (relativeMouse_) {
                        pointer->QueueLook({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
                    } else {
                        pointer->QueueMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    }
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (pointer && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    const glm::vec2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    if (e.type == SDL_MOUSEBUTTONUP) {
                        release(at);
                    } else {
                        pointer->QueueMove(at);
                        pointer->QueueButton(true);
                        pressed = true;
                    }
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!pointer) break;
                const std::int64_t finger = static_cast<std::int64_t>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN && !activeFinger_) activeFinger_ = finger;
                if (activeFinger_ != finger) break;  // one pointer: later fingers are ignored
                // Finger positions are 0..1 of the window from its top left.
                const glm::vec2 at{e.tfinger.x * static_cast<float>(engine::Screen::width),
                                   (1.0f - e.tfinger.y) * static_cast<float>(engine::Screen::height)};
                if (e.type == SDL_FINGERUP) {
                    release(at);
                    activeFinger_.reset();
                    break;
                }
                pointer->QueueMove(at);
                if (e.type == SDL_FINGERDOWN) {
                    pointer->QueueButton(true);
                    pressed = true;
                }
                break;
            }
            case SDL_WINDOWEVENT:
                // Minimising is the desktop's "sent to the background": the game is told and
                // held (the host runs no frames until it is restored), never ended. Focus
                // changes are not a pause at all.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    world.SetApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    world.SetApplicationPaused(false);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    UpdateScreenSize();
                }
                if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    placementChangedAt_ = Clock::now();
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    redrawRequested_ = true;
                }
                break;
            default: break;
        }
    }
    if (placementChangedAt_ && Clock::now() - *placementChangedAt_ >= kPlacementSettles) RecordPlacement();
    return open;
}

namespace {
std::chrono::milliseconds FrameCap() {
    const int target = engine::Application::targetFrameRate();
    const int fps = target > 0 ? std::min(target, 1000) : 60;
    return std::chrono::milliseconds(1000 / fps);
}
}  // namespace

float WindowBackend::ShortestFrameSeconds() { return std::chrono::duration<float>(FrameCap()).count(); }

void WindowBackend::WaitWhileMinimized() {
    sdl_.WaitEventTimeout(nullptr, 250);
    lastTick_ = Clock::now();
    lastFrameSeconds_ = std::min(lastFrameSeconds_, ShortestFrameSeconds());
}

void WindowBackend::PaceFrame() {
    using std::chrono::milliseconds;
    const milliseconds frame = FrameCap();
    const auto elapsed = [this] { return std::chrono::duration_cast<milliseconds>(Clock::now() - lastTick_); };
    // Every frame still holds a physics step (half the period): input may cut only the rest short.
    const milliseconds half = frame / 2;
    if (const milliseconds early = elapsed(); early < half) std::this_thread::sleep_for(half - early);
    if (const milliseconds waited = elapsed(); waited < frame) {
        // Sleeps in the event wait: an idle window costs no CPU here.
        sdl_.WaitEventTimeout(nullptr, static_cast<int>((frame - waited).count()));
    }
    const Clock::time_point now = Clock::now();
    // A stall (window dragged, debugger) must not become one huge step.
    lastFrameSeconds_ = std::min(0.1f, std::chrono::duration<float>(now - lastTick_).count());
    lastTick_ = now;
}

}  // namespace roomy
