// Stands in front of the system's <SDL2/SDL.h> for the game's sources.
#error "The game does not use SDL: input comes from engine/input (Input, Pointer), windows and files from engine/platform, sound from engine/audio."
