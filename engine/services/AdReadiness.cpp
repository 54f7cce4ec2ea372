#include "engine/services/AdReadiness.h"

namespace engine {
namespace {

std::map<std::string, bool>& Table() {
    static std::map<std::string, bool> table;
    return table;
}

}  // namespace

void AdReadiness::Set(const std::string& network, bool ready) { Table()[network] = ready; }

std::optional<bool> AdReadiness::Get(const std::string& network) {
    const auto& table = Table();
    auto it = table.find(network);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

const std::map<std::string, bool>& AdReadiness::All() { return Table(); }

void AdReadiness::Clear() { Table().clear(); }

}  // namespace engine
