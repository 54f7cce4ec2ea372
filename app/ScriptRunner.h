#pragma once
// The automation interpreter: runs a script of set-up, input and expect
// commands on a headless host that it starts itself, applying the set-up
// commands that come first before the first scene loads.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace roomy {

class Host;

enum ScriptStatus { kScriptPassed = 0, kScriptExpectFailed = 1, kScriptError = 2 };

// Runs the script file; messages go to `out`. Returns one of ScriptStatus.
int RunScriptFile(Host& host, const std::filesystem::path& script, std::ostream& out);
// The same for script text (tests); `name` is used in messages.
int RunScriptText(Host& host, const std::string& text, const std::string& name, std::ostream& out);

}  // namespace roomy
