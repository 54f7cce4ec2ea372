// SDL's headers are only on the engine's private include path.
#include <SDL.h>
