/*
 * Works out how an ad request to a network ends. One process-wide table holds the outcomes set at
 * run time; Fill consults it after the reachability check and before the "networks" object of the
 * "ads" settings. A network with no usable entry in either place counts as Empty.
 */
#include "engine/services/detail/AdReadiness.h"

#include "engine/platform/detail/NetworkReachability.h"
#include "engine/services/ads/SettingsFile.h"

namespace engine {
namespace {

// Built on first use, so a call from another file's static initialiser still finds a constructed
// map.
std::map<std::string, AdFill>& Table() {
    static std::map<std::string, AdFill> table;
    return table;
}

constexpr const char* kNetworks[] = {"AudienceNetwork", "IronSource", "Fallback", "AppLovin", "Chartboost"};

}  // namespace

std::optional<AdFill> AdFillFromName(std::string_view name) {
    if (name == "ready") return AdFill::Ready;
    if (name == "empty") return AdFill::Empty;
    if (name == "fail") return AdFill::Fail;
    return std::nullopt;
}

const char* AdFillName(AdFill fill) {
    switch (fill) {
        case AdFill::Ready: return "ready";
        case AdFill::Empty: return "empty";
        case AdFill::Fail: return "fail";
    }
    return "empty";
}

bool AdReadiness::IsNetwork(std::string_view network) {
    for (const char* n : kNetworks) {
        if (network == n) return true;
    }
    return false;
}

// A second call for the same network replaces the first; the name is not checked against
// kNetworks.
void AdReadiness::Set(const std::string& network, AdFill fill) { Table()[network] = fill; }

std::optional<AdFill> AdReadiness::Get(const std::string& network) {
    const auto& table = Table();
    auto it = table.find(network);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// The live table, not a copy: later Set and Clear calls show through the reference.
const std::map<std::string, AdFill>& AdReadiness::All() { return Table(); }

void AdReadiness::Clear() { Table().clear(); }

AdFill AdReadiness::Fill(const std::string& network) {
    // Offline no network fills anything, whatever it was set to: requests end with a network error.
    if (NetworkReachability::Current() == Reachability::NotReachable) return AdFill::Fail;
    if (std::optional<AdFill> set = Get(network)) return *set;
    // value() returns a new object; binding it to a const reference keeps it, and so `it`, alive
    // until the return.
    const nlohmann::json& networks = SettingsFile::Section("ads").value("networks", nlohmann::json::object());
    auto it = networks.find(network);
    if (it == networks.end() || !it->is_string()) return AdFill::Empty;
    return AdFillFromName(it->get<std::string>()).value_or(AdFill::Empty);
}

}  // namespace engine
