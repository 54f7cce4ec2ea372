#include "engine/audio/MixerLibrary.h"

#include <SDL_mixer.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <type_traits>

namespace engine {
namespace {

// A pointer of the header's type for the real function, or a compile error.
template <typename Fn, typename Declared>
bool Find(void* handle, const char* symbol, Fn& out, Declared, std::string& error) {
    static_assert(std::is_same_v<Fn, Declared>, "MixerLibrary's signature differs from SDL_mixer.h");
    void* address = dlsym(handle, symbol);
    if (address == nullptr) {
        error = std::string("no ") + symbol + " in SDL2_mixer";
        return false;
    }
    out = reinterpret_cast<Fn>(address);
    return true;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(const char* fileName, std::string& error) {
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = why ? why : std::string("cannot open ") + fileName;
        return nullptr;
    }
    auto lib = std::make_unique<MixerLibrary>();
    // Each entry point under SDL2_mixer's name, typed as its header declares it.
#define ROOMY_MIX_FIND(name) Find(handle, "Mix_" #name, lib->name, decltype(&Mix_##name){}, error)
    const bool found = ROOMY_MIX_FIND(OpenAudio) && ROOMY_MIX_FIND(CloseAudio) && ROOMY_MIX_FIND(Init) &&
                       ROOMY_MIX_FIND(Quit) && ROOMY_MIX_FIND(AllocateChannels) && ROOMY_MIX_FIND(LoadWAV_RW) &&
                       ROOMY_MIX_FIND(FreeChunk) && ROOMY_MIX_FIND(PlayChannelTimed) && ROOMY_MIX_FIND(HaltChannel) &&
                       ROOMY_MIX_FIND(Volume) && ROOMY_MIX_FIND(Pause) && ROOMY_MIX_FIND(Resume) &&
                       ROOMY_MIX_FIND(Playing);
#undef ROOMY_MIX_FIND
    if (!found) {
        dlclose(handle);
        return nullptr;
    }
    return lib.release();  // lives as long as the process, like the mapping
}

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static std::once_flag once;
    static const MixerLibrary* library = nullptr;
    static std::string failure;
    std::call_once(once, [] { library = Load(kFileName, failure); });
    if (library == nullptr) error = failure;
    return library;
}

}  // namespace engine
