#include "app/WindowBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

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
        case SDLK_RETURN: return KeyCode::Return;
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

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!backend->window_) {
        engine::Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    backend->lastTicks_ = SDL_GetTicks64();
    return backend;
}

WindowBackend::~WindowBackend() {
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowBackend::PumpEvents(engine::KeyboardState& keyboard, engine::World& world) {
    if (engine::Application::sleepTimeout() == engine::Application::kNeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) keyboard.QueueKey(FromSdl(e.key.keysym.sym), true);
                if (e.key.keysym.sym == SDLK_F11) {
                    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            case SDL_KEYUP: keyboard.QueueKey(FromSdl(e.key.keysym.sym), false); break;
            case SDL_WINDOWEVENT:
                // Minimising is the desktop's "sent to the background".
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    world.SetApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    world.SetApplicationPaused(false);
                }
                break;
            default: break;
        }
    }
    return open;
}

void WindowBackend::Present() {
    if (auto* r = static_cast<SDL_Renderer*>(renderer_)) {
        SDL_SetRenderDrawColor(r, 46, 52, 64, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    const int target = engine::Application::targetFrameRate();
    const int fps = target > 0 ? target : 60;
    const unsigned long long frameMs = 1000ull / static_cast<unsigned long long>(fps);
    unsigned long long now = SDL_GetTicks64();
    if (now - lastTicks_ < frameMs) {
        SDL_Delay(static_cast<Uint32>(frameMs - (now - lastTicks_)));
        now = SDL_GetTicks64();
    }
    // A stall (window dragged, debugger) must not become one huge step.
    lastFrameSeconds_ = std::min(0.1f, static_cast<float>(now - lastTicks_) / 1000.0f);
    lastTicks_ = now;
}

}  // namespace roomy
