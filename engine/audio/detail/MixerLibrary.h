#pragma once
// SDL2_mixer opened at run time. Linking it would make every start map its
// codecs and their dependencies (about seventy shared libraries) before the
// first frame, headless runs included; opened here, only a run that plays
// through a speaker pays, and it can pay on a worker thread.
#include <cstdint>
#include <string>

// SDL's own types, opaque here: the header stays free of SDL.
struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

// The entry points used, with SDL2_mixer's signatures (checked against its
// header where they are looked up).
struct MixerLibrary {
    int (*OpenAudio)(int frequency, std::uint16_t format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*Init)(int flags) = nullptr;
    void (*Quit)() = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;
    int (*Paused)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;

    static constexpr const char* kFileName = "libSDL2_mixer-2.0.so.0";

    // The library with every entry point found, loaded once per process and
    // never unloaded (chunks may outlive the mixer). Safe from any thread;
    // later callers wait for the first. Gives nullptr and the loader's reason
    // in `error` when the file or one of its entry points is missing; a failed
    // load is not retried.
    static const MixerLibrary* Get(std::string& error);

    // Loads `fileName` afresh, for Get and for tests of a missing library.
    static const MixerLibrary* Load(const char* fileName, std::string& error);
};

}  // namespace engine
