#pragma once
// What each simulated ad network has to give: "ready" (it fills every request),
// "empty" (no fill) or "fail" (requests end with an error). An automation
// script's `set ads NETWORK ready|empty|fail` wins; otherwise the network's
// entry under "ads"/"networks" in the content folder's settings.json; otherwise
// empty. While the network is unreachable every network fails.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdFill { Ready, Empty, Fail };

std::optional<AdFill> AdFillFromName(std::string_view name);
const char* AdFillName(AdFill fill);

class AdReadiness {
public:
    // The five networks a script may name.
    static bool IsNetwork(std::string_view network);

    static void Set(const std::string& network, AdFill fill);
    // nullopt when no script set this network.
    static std::optional<AdFill> Get(const std::string& network);
    static const std::map<std::string, AdFill>& All();
    static void Clear();

    // Fail while offline; else the script's value, else settings.json, else Empty.
    static AdFill Fill(const std::string& network);
};

}  // namespace engine
