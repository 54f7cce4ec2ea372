/*
 * Picks the default folder for the game's data, and creates or checks a given one. Default() only
 * computes a path, trying XDG_DATA_HOME, then HOME, then the temporary folder, and touches nothing
 * on disk. Ensure() does the creating, and IsOwnAndClosed() tests the folder's owner and mode.
 */
#include "engine/platform/detail/DataDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "roomy";

// The XDG base-directory rules ignore relative paths, and so do we: a relative
// folder would move with the working directory.
bool UsableBase(const char* value) { return value != nullptr && value[0] == '/'; }

}  // namespace

std::filesystem::path DataDirectory::Default() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); UsableBase(xdg)) {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    if (const char* home = std::getenv("HOME"); UsableBase(home)) {
        // HOME=/home/u gives /home/u/.local/share/roomy.
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    }
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    // Per user, so two accounts on one machine do not share a store.
    return temp / (std::string(kAppFolder) + "-" + std::to_string(::getuid()));
}

bool DataDirectory::Ensure(const std::filesystem::path& dir) {
    std::error_code ec;
    // A link to a directory counts too, as is_directory follows links. An error from this test is
    // not final: create_directories sets ec anew.
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Cannot create data directory " + dir.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool DataDirectory::IsOwnAndClosed(const std::filesystem::path& dir) {
    struct stat info {};
    // A folder that does not exist yet passes, since it can still be created; any other stat
    // failure does not.
    if (::stat(dir.c_str(), &info) != 0) return errno == ENOENT;
    // The owner is tested first, so only that reason is logged when both apply. Mode 0777 has the
    // S_IWOTH bit and is refused, 0755 does not.
    const char* fault = info.st_uid != ::geteuid()      ? "belongs to another user"
                        : (info.st_mode & S_IWOTH) != 0 ? "can be written by every user"
                                                        : nullptr;
    if (!fault) return true;
    Log::Error("Data directory " + dir.string() + " " + fault + "; --data-dir chooses another");
    return false;
}

}  // namespace engine
