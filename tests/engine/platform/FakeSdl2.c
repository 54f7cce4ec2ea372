// A stand-in for SDL2 with every entry point the engine looks up but the one
// its build defines away (-DSDL_GL_SwapWindow=roomy_left_out): a library that
// loads yet is not the SDL2 the engine was built for. Nothing calls them.
#include "engine/platform/detail/SdlEntryPoints.h"

#define ROOMY_STAND_IN(name) \
    void SDL_##name(void);   \
    void SDL_##name(void) {}

ROOMY_SDL_ENTRY_POINTS(ROOMY_STAND_IN)
