/*
 * Wraps the POSIX loader: Open yields the handle that Symbol searches and Close gives back.
 */
#include "engine/core/detail/RuntimeLibrary.h"

#include <dlfcn.h>

namespace engine::runtime_library {

void* Open(const char* fileName, std::string& error) {
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears its message when read, so one result is kept and tested.
        const char* why = dlerror();
        error = why ? why : std::string("cannot open ") + fileName;
    }
    return handle;
}

void Close(void* handle) {
    if (handle != nullptr) dlclose(handle);
}

void* Symbol(void* handle, const char* symbol) { return dlsym(handle, symbol); }

}  // namespace engine::runtime_library
