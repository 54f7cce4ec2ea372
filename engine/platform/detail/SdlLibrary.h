#pragma once
// SDL2 opened at run time, by the runs that open a window, a speaker or the
// offscreen GL fallback. Debian's SDL2 links X11, Wayland, PulseAudio, ALSA and
// more directly: linked, about fifty shared libraries would be mapped and bound
// on every start, headless runs included, which never call it.
//
// Typed from SDL's own header, so only engine layers that already see it
// include this one; the game never does.
#include <SDL.h>

#include <string>

#include "engine/platform/detail/SdlEntryPoints.h"

namespace engine {

struct SdlLibrary {
#define ROOMY_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    ROOMY_SDL_ENTRY_POINTS(ROOMY_SDL_MEMBER)
#undef ROOMY_SDL_MEMBER

    static constexpr const char* kFileName = "libSDL2-2.0.so.0";

    // The library with every entry point found, loaded once per process and
    // never unloaded (SDL2_mixer, opened later, binds to this same copy). Safe
    // from any thread; later callers wait for the first. nullptr and the
    // loader's reason in `error` when the file or one of its entry points is
    // missing; a failed load is not retried.
    static const SdlLibrary* Get(std::string& error);

    // Loads `fileName` afresh, for Get and for tests of a broken library.
    static const SdlLibrary* Load(const char* fileName, std::string& error);
};

}  // namespace engine
