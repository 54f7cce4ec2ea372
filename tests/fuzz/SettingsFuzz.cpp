// The player's settings file: any bytes load without a crash, and what was loaded
// survives a change, a save and a reload unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "roomy-fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    engine::Log::Clear();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / engine::SettingsStore::kFileName;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::map<std::string, nlohmann::json> loaded;
    {
        engine::SettingsStore store(file);
        loaded = store.values();
        // Reading any key as any kind never throws.
        for (const auto& [key, value] : loaded) {
            (void)store.GetNumber(key, 0.0);
            (void)store.GetBool(key, false);
            (void)store.GetString(key, "");
        }
        store.SetBool("fuzz", true);
    }
    engine::SettingsStore reloaded(file);
    loaded["fuzz"] = true;
    if (reloaded.values() != loaded) std::abort();
    return 0;
}
