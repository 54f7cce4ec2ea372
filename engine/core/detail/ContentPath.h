#pragma once
// Paths into the game's content folder, as scene files and assets name them
// ("sounds/click.wav", "sprites/lock.png").
#include <filesystem>
#include <string>

namespace engine {

// Why `path` is not a content-relative path, or "" when it is: empty,
// absolute, or climbing out of the content folder with "..".
std::string ContentPathProblem(const std::string& path);

// The current world's content folder; "content" when no world exists.
std::filesystem::path ContentDirectory();

}  // namespace engine
