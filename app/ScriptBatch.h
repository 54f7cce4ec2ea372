#pragma once
// Several automation scripts in one process, each as a separate run would start: a fresh host
// and world, the preference file as it was when the first script began, and the process-wide
// settings (global flags, network and ad set-ups, application switches, screen size) as they
// were then. Only the headless GL backend carries over, so later scripts skip Mesa's start and
// shader compiling; nothing a script drew shows in the next.
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "app/Host.h"

namespace roomy {

// Runs every script in order, each to its end (one "script passed" line each that passes).
// Returns 0 when all passed, else the status of the first that did not (ScriptStatus).
int RunScriptFiles(const HostOptions& options, const std::vector<std::filesystem::path>& scripts, std::ostream& out);

}  // namespace roomy
