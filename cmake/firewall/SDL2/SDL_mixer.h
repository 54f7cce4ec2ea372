// Stands in front of the system's <SDL2/SDL_mixer.h> for the game's sources.
#error "The game does not use SDL2_mixer: play sounds with engine/audio (AudioSource, AudioClip)."
