// The player's settings file: any bytes load without a crash, what was loaded
// survives a change, a save and a reload unchanged, and the window it describes
// opens wholly on one of the displays there are.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/detail/WindowPlacement.h"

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
        // Two displays side by side, the second with a panel along its top.
        const std::vector<engine::DisplayArea> displays{{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
                                                        {{1920, 0, 2560, 1440}, {1920, 40, 2560, 1400}}};
        engine::PlayerSettings::Install(&store);
        const engine::WindowPlacement place = engine::PlaceWindow(engine::DisplaySettings::savedWindow(), displays);
        engine::PlayerSettings::Install(nullptr);
        if (place.display < 0 || place.display >= static_cast<int>(displays.size())) std::abort();
        const engine::ScreenRect& free = displays[static_cast<std::size_t>(place.display)].usable;
        const engine::ScreenRect& r = place.rect;
        if (r.x < free.x || r.y < free.y || r.x + r.width > free.x + free.width ||
            r.y + r.height > free.y + free.height || r.width < 1024 || r.height < 576) {
            std::abort();
        }
        store.SetBool("fuzz", true);
    }
    engine::SettingsStore reloaded(file);
    loaded["fuzz"] = true;
    if (reloaded.values() != loaded) std::abort();
    return 0;
}
