#pragma once
// Readiness of the simulated ad networks as set by an automation script
// (`set ads NETWORK ready|empty`). The ad networks ask here first and fall
// back to settings.json for a network the script did not mention.
#include <map>
#include <optional>
#include <string>

namespace engine {

class AdReadiness {
public:
    static void Set(const std::string& network, bool ready);
    // nullopt when no script set this network.
    static std::optional<bool> Get(const std::string& network);
    static const std::map<std::string, bool>& All();
    static void Clear();
};

}  // namespace engine
