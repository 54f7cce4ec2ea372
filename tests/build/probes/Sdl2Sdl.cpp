// SDL on the default path: the firewall header stops it.
#include <SDL2/SDL.h>
