// The preference file: any bytes load without a crash, and what was loaded
// survives a save and a reload unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/detail/PreferenceStore.h"

// Takes one fuzz input through a round trip: the bytes become a file, one store loads it, sets a
// key and saves, and a second store must read back the same values. The directory is made once per
// process but emptied for each input. A failed save or a mismatch aborts, which the fuzzer reports
// as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "roomy-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    engine::Log::Clear();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::map<std::string, int> loaded;
    {
        engine::PreferenceStore store(file);
        loaded = store.values();
        store.SetInt("fuzz", 1);
        if (!store.Save()) std::abort();
    }
    engine::PreferenceStore reloaded(file);
    // Mirrors the SetInt above, replacing any "fuzz" value the input held.
    loaded["fuzz"] = 1;
    if (reloaded.values() != loaded) std::abort();
    return 0;
}
