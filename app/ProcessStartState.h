#pragma once
// What a script may change beyond its own world and that a new process would start without:
// the global flags, the network override, the scripted ad fills and the simulated ad networks'
// loads, the application's settings, the screen size and the stores' files in the data directory
// (the preferences and the player's settings). Taken once, put back before
// each later run of the same process.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/detail/AdReadiness.h"

namespace roomy {

class ProcessStartState {
public:
    // Reads the state now; `storeFiles` are the stores' files (they may not exist yet).
    explicit ProcessStartState(std::vector<std::filesystem::path> storeFiles);
    // Puts everything back as it was read; each store's file is rewritten or removed.
    void Restore() const;

private:
    std::vector<std::pair<std::string, nlohmann::json>> globals_;
    std::optional<bool> networkOverride_;
    std::vector<std::pair<std::string, engine::AdFill>> adFills_;
    std::filesystem::path dataPath_;
    int targetFrameRate_;
    int sleepTimeout_;
    std::string identifier_;
    int screenWidth_, screenHeight_;
    struct StoreFile {
        std::filesystem::path path;
        std::optional<std::string> text;  // none: there was no file
    };
    std::vector<StoreFile> stores_;
};

}  // namespace roomy
