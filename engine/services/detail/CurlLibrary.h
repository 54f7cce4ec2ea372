#pragma once
// libcurl opened at run time by the usage-report sender's thread. Linked, it
// and its TLS, Kerberos and LDAP dependencies (about 25 shared libraries) would
// be mapped and bound on every start before the first frame; opened here, the
// sender thread pays, on its first post.
#include <curl/curl.h>

#include <string>

namespace engine {

// The entry points the sender uses, with libcurl's signatures (checked against
// its header where they are looked up).
struct CurlLibrary {
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    static constexpr const char* kFileName = "libcurl.so.4";

    // The library with every entry point found and curl_global_init done,
    // loaded once per process and never unloaded. Safe from any thread; later
    // callers wait for the first. nullptr and the reason in `error` when the
    // file, an entry point or the global set-up fails; not retried.
    static const CurlLibrary* Get(std::string& error);

    // Loads `fileName` afresh, for Get and for tests of a missing library.
    static const CurlLibrary* Load(const char* fileName, std::string& error);
};

}  // namespace engine
