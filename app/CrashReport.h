#pragma once
// Crash reports a player can send: once installed, a fatal signal (a crash, an
// abort, an exception nobody caught) writes a short report into the data
// folder (version, command line, the end of this run's log, the stack) and
// says on stderr where it is. This run's log is kept beside it as
// last-run.log (at most kRunLogBytes). Only the game's own main installs it;
// tests and tools that make hosts do not.
#include <filesystem>

namespace roomy::crash_report {

inline constexpr const char* kRunLogFile = "last-run.log";
inline constexpr std::size_t kRunLogBytes = 1 << 20;

// Takes the command line and sets up the fatal-signal handlers.
void Install(int argc, char** argv);
// The data folder the report and the run log go to; nothing unless installed.
void UseFolder(const std::filesystem::path& dataDir);

}  // namespace roomy::crash_report
