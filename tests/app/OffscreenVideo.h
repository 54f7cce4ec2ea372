#pragma once
// SDL's offscreen video driver, brought up for the rest of the process with its GL
// library loaded. Left to itself SDL unloads that library when its last GL window goes,
// and LeakSanitizer then counts what the driver still held as leaked.
#include <SDL.h>

namespace roomy_test {

// False (with SDL's reason in SDL_GetError) when the driver cannot come up.
inline bool KeepOffscreenVideoUp() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return result == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
}

}  // namespace roomy_test
