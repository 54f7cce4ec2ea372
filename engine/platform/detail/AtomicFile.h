#pragma once
// Whole-file writes that a crash or a concurrent reader never sees half done,
// and that never replace anything but a regular file.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a new temporary file with a unique name next to `path`
// (`path` + ".tmp-XXXXXX"), syncs it when `sync` is set, and renames it over
// `path`. Refuses, leaving everything as it was, when something other than a
// regular file (a folder, a symbolic link, a device) is at `path`. On failure
// returns false with `error` set and leaves no temporary file behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                         bool sync = true);

// The prefix every temporary file of WriteFileAtomically for `path` starts with.
std::string TemporaryPrefix(const std::filesystem::path& path);

}  // namespace engine
