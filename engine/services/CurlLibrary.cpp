/*
 * Binds libcurl at run time instead of linking it: Load looks up each function in the opened file
 * and stores its pointer in a table. The table is accepted once every symbol is found and curl's
 * global initialisation has succeeded.
 */
#include "engine/services/detail/CurlLibrary.h"

#include "engine/core/detail/RuntimeLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::Load(const char* fileName, std::string& error) {
    return runtime_library::OpenTable<CurlLibrary>(fileName, error, [&](void* handle, CurlLibrary& lib) {
// For easy_init this looks up "curl_easy_init" and fills lib.easy_init, with the pointer type
// taken from curl's own header.
#define ROOMY_CURL_FIND(name) \
    runtime_library::Find(handle, "curl_" #name, lib.name, decltype(&curl_##name){}, "libcurl", error)
        const bool found = ROOMY_CURL_FIND(easy_init) && ROOMY_CURL_FIND(easy_setopt) &&
                           ROOMY_CURL_FIND(easy_getinfo) && ROOMY_CURL_FIND(easy_cleanup) &&
                           ROOMY_CURL_FIND(multi_init) && ROOMY_CURL_FIND(multi_add_handle) &&
                           ROOMY_CURL_FIND(multi_remove_handle) && ROOMY_CURL_FIND(multi_perform) &&
                           ROOMY_CURL_FIND(multi_info_read) && ROOMY_CURL_FIND(multi_poll) &&
                           ROOMY_CURL_FIND(multi_cleanup);
#undef ROOMY_CURL_FIND
        decltype(&curl_global_init) globalInit = nullptr;
        if (!found || !runtime_library::Find(handle, "curl_global_init", globalInit, decltype(&curl_global_init){},
                                             "libcurl", error))
            return false;
        // Run before the table is handed out, so curl_easy_init need not initialise the library
        // lazily on whichever thread calls it first.
        if (globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) return true;
        error = "curl_global_init failed";
        return false;
    });
}

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    return runtime_library::LoadOnce<CurlLibrary>(kFileName, error);
}

}  // namespace engine
