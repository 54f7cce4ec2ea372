// Fonts are the UI layer's.
#include <SDL2/SDL_ttf.h>
