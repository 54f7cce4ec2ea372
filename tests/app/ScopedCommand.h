#pragma once
// A script command in the process-wide table for one scope: when the scope ends
// the command it replaced is back, or its name is gone again, so no later test
// (nor the reference table's check) meets a test's own command.
#include <optional>
#include <string>
#include <utility>

#include "app/ScriptParser.h"

namespace roomy_test {

class ScopedCommand {
public:
    explicit ScopedCommand(roomy::CommandSpec spec) : name_(spec.name) {
        if (const roomy::CommandSpec* old = roomy::CommandRegistry::Instance().Find(name_)) replaced_ = *old;
        roomy::CommandRegistry::Instance().Add(std::move(spec));
    }
    ~ScopedCommand() {
        if (replaced_) {
            roomy::CommandRegistry::Instance().Add(std::move(*replaced_));
        } else {
            roomy::CommandRegistry::Instance().Remove(name_);
        }
    }
    ScopedCommand(const ScopedCommand&) = delete;
    ScopedCommand& operator=(const ScopedCommand&) = delete;

private:
    std::string name_;
    std::optional<roomy::CommandSpec> replaced_;
};

}  // namespace roomy_test
