// The script command table is the app's process-wide registry: a command a test
// adds must be gone, or the one it replaced back, when the test ends.
#include <string>
#include <vector>

#include "app/ScriptParser.h"
#include "tests/support/ProcessStateCheck.h"

namespace roomy_test {
namespace {

const bool kProbe = AddProcessStateProbe("the script command table", [] {
    std::vector<std::string> commands;
    for (const auto& [name, spec] : roomy::CommandRegistry::Instance().commands())
        commands.push_back(name + " (" + std::to_string(spec.args.size()) + " arguments)");
    return commands;
});

}  // namespace
}  // namespace roomy_test
