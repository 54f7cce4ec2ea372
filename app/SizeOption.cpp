#include "app/SizeOption.h"

#include <charconv>

#include "engine/render/Screen.h"

namespace roomy {
namespace {

bool ParseSide(std::string_view digits, int& out) {
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return std::from_chars(digits.data(), digits.data() + digits.size(), out).ec == std::errc{};
}

}  // namespace

std::optional<ScreenSize> ParseScreenSize(std::string_view text, std::string& error) {
    const std::size_t x = text.find('x');
    ScreenSize size;
    if (x == std::string_view::npos || !ParseSide(text.substr(0, x), size.width) ||
        !ParseSide(text.substr(x + 1), size.height)) {
        error = "expected WIDTHxHEIGHT in pixels, e.g. 1280x720";
        return std::nullopt;
    }
    const int minW = engine::Screen::kMinimumWidth, minH = engine::Screen::kMinimumHeight;
    if (size.width < minW || size.height < minH) {
        error = "at least " + std::to_string(minW) + "x" + std::to_string(minH) + ", the smallest window";
        return std::nullopt;
    }
    if (size.width > kLargestScreenSide || size.height > kLargestScreenSide) {
        error = "at most " + std::to_string(kLargestScreenSide) + " pixels a side";
        return std::nullopt;
    }
    return size;
}

}  // namespace roomy
