/*
 * Fills a table of SDL functions by looking each one up in a library opened at run time, under a
 * given file name or kFileName.
 */
#include "engine/platform/detail/SdlLibrary.h"

#include "engine/core/detail/RuntimeLibrary.h"

namespace engine {

const SdlLibrary* SdlLibrary::Load(const char* fileName, std::string& error) {
    return runtime_library::OpenTable<SdlLibrary>(fileName, error, [&](void* handle, SdlLibrary& lib) {
        bool found = true;
        // Stops at the first entry point missing, which `error` names.
#define ROOMY_SDL_FIND(name) \
    found = found && runtime_library::Find(handle, "SDL_" #name, lib.name, decltype(&SDL_##name){}, "SDL2", error);
        // Expands to one lookup per listed name; the table's fields lack the SDL_ prefix.
        ROOMY_SDL_ENTRY_POINTS(ROOMY_SDL_FIND)
#undef ROOMY_SDL_FIND
        return found;
    });
}

const SdlLibrary* SdlLibrary::Get(std::string& error) {
    return runtime_library::LoadOnce<SdlLibrary>(kFileName, error);
}

}  // namespace engine
