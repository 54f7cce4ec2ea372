#pragma once
// Where the game keeps what it writes: preferences, the device id, queued hits.
#include <filesystem>

namespace engine {

class DataDirectory {
public:
    // $XDG_DATA_HOME/roomy when that is an absolute path, else $HOME/.local/share/roomy,
    // else a per-user folder under the system temp directory. Reads the environment
    // on every call; creates nothing.
    static std::filesystem::path Default();

    // Creates `dir` and its parents if missing. On failure writes one error line
    // naming the folder and returns false.
    static bool Ensure(const std::filesystem::path& dir);

    // False, with one error line, when `dir` belongs to another user or every
    // user may write in it: a folder someone else made first (the temporary-folder
    // fallback has a name anyone can guess) could hold their links and files.
    // A missing folder is not refused here; writing there reports its own errors.
    static bool IsOwnAndClosed(const std::filesystem::path& dir);
};

}  // namespace engine
