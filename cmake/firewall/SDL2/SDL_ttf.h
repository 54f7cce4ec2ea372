// Stands in front of the system's <SDL2/SDL_ttf.h> for the game's sources.
#error "The game does not use SDL2_ttf: draw text with engine/ui (Text, Gui)."
