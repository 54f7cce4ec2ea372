#pragma once
// `--size WxH`: the headless screen (or the window's size for this run) in pixels.
#include <optional>
#include <string>
#include <string_view>

namespace roomy {

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

inline constexpr int kLargestScreenSide = 8192;

// "1280x720" to a size; nullopt with `error` saying why for anything else: other
// characters, a side below the game's minimum window or above kLargestScreenSide.
std::optional<ScreenSize> ParseScreenSize(std::string_view text, std::string& error);

}  // namespace roomy
