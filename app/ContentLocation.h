#pragma once
// Where the game's content is when --content-dir does not say: found from the
// executable's own place, so an installed game (PREFIX/bin/roomy with
// PREFIX/share/roomy/content) and one in a build folder of a checkout both find
// theirs, and no path is compiled in.
#include <filesystem>

namespace roomy {

// `executable`'s ../share/roomy/content, else the nearest content/ with a
// build.json in a folder above it, else "content" (which then reports itself
// as missing).
std::filesystem::path ContentDirFor(const std::filesystem::path& executable);

// ContentDirFor the running executable (/proc/self/exe).
std::filesystem::path DefaultContentDir();

}  // namespace roomy
