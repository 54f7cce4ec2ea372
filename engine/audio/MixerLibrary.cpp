/*
 * Fills a table of SDL2_mixer functions from the shared library at run time, so callers reach the
 * mixer through the table. Get is the usual way in and names the default file; Load takes any file
 * name.
 */
#include "engine/audio/detail/MixerLibrary.h"

#include <SDL_mixer.h>

#include "engine/core/detail/RuntimeLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Load(const char* fileName, std::string& error) {
    return runtime_library::OpenTable<MixerLibrary>(fileName, error, [&](void* handle, MixerLibrary& lib) {
        // Each entry point under SDL2_mixer's name, typed as its header declares it.
#define ROOMY_MIX_FIND(name) \
    runtime_library::Find(handle, "Mix_" #name, lib.name, decltype(&Mix_##name){}, "SDL2_mixer", error)
        // The chain stops at the first entry point not found and gives false. A function added to
        // the table needs its lookup here too.
        return ROOMY_MIX_FIND(OpenAudio) && ROOMY_MIX_FIND(CloseAudio) && ROOMY_MIX_FIND(Init) &&
               ROOMY_MIX_FIND(Quit) && ROOMY_MIX_FIND(AllocateChannels) && ROOMY_MIX_FIND(LoadWAV_RW) &&
               ROOMY_MIX_FIND(FreeChunk) && ROOMY_MIX_FIND(PlayChannelTimed) && ROOMY_MIX_FIND(HaltChannel) &&
               ROOMY_MIX_FIND(Volume) && ROOMY_MIX_FIND(Pause) && ROOMY_MIX_FIND(Resume) && ROOMY_MIX_FIND(Paused) &&
               ROOMY_MIX_FIND(Playing);
#undef ROOMY_MIX_FIND
    });
}

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    return runtime_library::LoadOnce<MixerLibrary>(kFileName, error);
}

}  // namespace engine
