#pragma once
// What a script may change beyond its own world and that a new process would start without:
// the global flags, the network override, the scripted ad fills and the simulated ad networks'
// loads, the application's settings, the screen size and the preference file in the data
// directory. Taken once, put back before
// each later run of the same process.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/AdReadiness.h"

namespace roomy {

class ProcessStartState {
public:
    // Reads the state now; `prefsFile` is the store's file (it may not exist yet).
    explicit ProcessStartState(std::filesystem::path prefsFile);
    // Puts everything back as it was read; the preference file is rewritten or removed.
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
    std::filesystem::path prefsFile_;
    std::optional<std::string> prefsText_;  // none: there was no file
};

}  // namespace roomy
