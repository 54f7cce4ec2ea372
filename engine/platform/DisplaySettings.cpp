/*
 * Reads and writes the window's settings through PlayerSettings::Current() and keeps no copy of
 * them. Values are checked on each read, since the store may hold numbers that are out of range.
 * SetFullScreen() and SetWindowSize() raise the generation, so a host that compares it knows there
 * is a change to apply. The Remember methods record what the window already is and leave the
 * generation alone.
 */
#include "engine/platform/DisplaySettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {

// windowSize() clamps to kSmallestStored: an offered 800 x 600 would read back as 960 x 600, and
// SetWindowSize() would see a change on each pick.
static_assert(std::all_of(DisplaySettings::kWindowSizes.begin(), DisplaySettings::kWindowSizes.end(),
                          [](WindowSize s) {
                              return s.width >= DisplaySettings::kSmallestStored.width &&
                                     s.height >= DisplaySettings::kSmallestStored.height;
                          }),
              "an offered size must read back as itself");

constexpr const char* kFullScreen = "fullScreen";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kDisplay = "windowDisplay";
constexpr const char* kMaximized = "windowMaximized";

// Starts at 0 in each run and is not stored, so only a difference between two reads means
// anything.
std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

// A stored number as a whole number in [low, high], or nothing when it is missing, not a
// number or outside: checked as a double, before any cast could be undefined.
std::optional<int> StoredInt(const char* key, int low, int high) {
    const SettingsStore& s = PlayerSettings::Current();
    if (!s.HasKey(key)) return std::nullopt;
    // NAN fails the finite test below, so a default handed back reads as absent; 0 would pass for
    // a real position.
    const double value = s.GetNumber(key, NAN);
    if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
    // Floor rounds down on both sides of zero: -3.5 becomes -4, where a bare cast would give -3.
    return static_cast<int>(std::floor(value));
}

int StoredSide(const char* key, int smallest, int fallback) {
    const SettingsStore& s = PlayerSettings::Current();
    const double value = s.GetNumber(key, fallback);
    if (!std::isfinite(value)) return fallback;
    // Clamped while still a double, as casting a number too big for int is undefined. For the
    // width, 700 becomes 960, 1366.7 becomes 1366 and 1e9 becomes 8192.
    return static_cast<int>(std::clamp(std::floor(value), static_cast<double>(smallest),
                                       static_cast<double>(DisplaySettings::kLargestWindowSide)));
}

}  // namespace

bool DisplaySettings::fullScreen() { return PlayerSettings::Current().GetBool(kFullScreen, false); }

void DisplaySettings::SetFullScreen(bool on) {
    // Setting the same value again must not raise the generation, or the host would apply it once
    // more.
    if (on == fullScreen()) return;
    PlayerSettings::Current().SetBool(kFullScreen, on);
    ++Generation();
}

WindowSize DisplaySettings::windowSize() {
    return {StoredSide(kWidth, kSmallestStored.width, kWindowSizes[0].width),
            StoredSide(kHeight, kSmallestStored.height, kWindowSizes[0].height)};
}

void DisplaySettings::SetWindowSize(WindowSize size) {
    if (std::find(kWindowSizes.begin(), kWindowSizes.end(), size) == kWindowSizes.end()) return;
    // With nothing stored windowSize() gives the default, so picking 1280 x 720 then writes
    // nothing.
    if (size == windowSize()) return;
    PlayerSettings::Current().SetNumbers({{kWidth, size.width}, {kHeight, size.height}});
    ++Generation();
}

std::uint64_t DisplaySettings::generation() { return Generation(); }

SavedWindow DisplaySettings::savedWindow() {
    SavedWindow saved;
    const WindowSize size = windowSize();
    saved.width = size.width;
    saved.height = size.height;
    saved.x = StoredInt(kX, -kFarthestPosition, kFarthestPosition);
    saved.y = StoredInt(kY, -kFarthestPosition, kFarthestPosition);
    // One coordinate alone cannot place a window: x = 100 with y = 2000000 drops both.
    if (!saved.x || !saved.y) saved.x = saved.y = std::nullopt;
    saved.display = StoredInt(kDisplay, 0, kMostDisplays - 1);
    saved.fullScreen = fullScreen();
    saved.maximized = PlayerSettings::Current().GetBool(kMaximized, false);
    return saved;
}

void DisplaySettings::RememberWindow(const ScreenRect& rect, int display) {
    PlayerSettings::Current().SetNumbers(
        {{kX, rect.x}, {kY, rect.y}, {kWidth, rect.width}, {kHeight, rect.height}, {kDisplay, display}});
    // Cleared here, or a window brought back from maximised would be saved as maximised still.
    PlayerSettings::Current().SetBool(kMaximized, false);
}

void DisplaySettings::RememberMaximized(int display) {
    PlayerSettings::Current().SetNumbers({{kDisplay, display}});
    PlayerSettings::Current().SetBool(kMaximized, true);
}

void DisplaySettings::RememberDisplay(int display) { PlayerSettings::Current().SetNumbers({{kDisplay, display}}); }

}  // namespace engine
