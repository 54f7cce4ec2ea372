#pragma once
// Holds every registered global flag (the game's coins, first-run and return
// flags, ...) for one scope: when it ends each flag has the value it had when
// the scope began, so the next test starts from the same flags.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GlobalFlags.h"

namespace roomy_test {

class ScopedGlobalFlags {
public:
    ScopedGlobalFlags() {
        for (const engine::GlobalFlag* flag : engine::AllGlobals()) saved_.emplace_back(flag->name, flag->get());
    }
    ~ScopedGlobalFlags() {
        for (const auto& [name, value] : saved_) {
            // Written back as `set global` would read it.
            if (const engine::GlobalFlag* flag = engine::FindGlobal(name))
                flag->set(value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    ScopedGlobalFlags(const ScopedGlobalFlags&) = delete;
    ScopedGlobalFlags& operator=(const ScopedGlobalFlags&) = delete;

private:
    std::vector<std::pair<std::string, nlohmann::json>> saved_;
};

}  // namespace roomy_test
