#pragma once
// Reading a content file whole. Content comes from outside the program, so a
// name may lead to anything: only a regular file (or a link to one) is read, a
// FIFO in its place never blocks the game, and its size is checked before a
// byte is read (a link to /dev/zero or a huge file is refused, not read).
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Far above any scene, timeline or build list the game ships (the largest is
// under 1 MiB); a content file beyond this is a mistake.
inline constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;

// The file's bytes in `text`, or false with `error` set to a short reason
// ("cannot open the file", "is not a regular file", "is N bytes, ...").
bool ReadContentFile(const std::filesystem::path& file, std::string& text, std::string& error,
                     std::uintmax_t maxBytes = kMaxContentFileBytes);

}  // namespace engine
