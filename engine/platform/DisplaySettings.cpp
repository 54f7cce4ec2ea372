#include "engine/platform/DisplaySettings.h"

#include <algorithm>

#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {

constexpr const char* kFullScreen = "fullScreen";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";

std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

}  // namespace

bool DisplaySettings::fullScreen() { return PlayerSettings::Current().GetBool(kFullScreen, false); }

void DisplaySettings::SetFullScreen(bool on) {
    if (on == fullScreen()) return;
    PlayerSettings::Current().SetBool(kFullScreen, on);
    ++Generation();
}

WindowSize DisplaySettings::windowSize() {
    const SettingsStore& s = PlayerSettings::Current();
    const WindowSize stored{static_cast<int>(s.GetNumber(kWidth, kWindowSizes[0].width)),
                            static_cast<int>(s.GetNumber(kHeight, kWindowSizes[0].height))};
    const bool known = std::find(kWindowSizes.begin(), kWindowSizes.end(), stored) != kWindowSizes.end();
    return known ? stored : kWindowSizes[0];
}

void DisplaySettings::SetWindowSize(WindowSize size) {
    if (std::find(kWindowSizes.begin(), kWindowSizes.end(), size) == kWindowSizes.end()) return;
    if (size == windowSize()) return;
    SettingsStore& s = PlayerSettings::Current();
    s.SetNumber(kWidth, size.width);
    s.SetNumber(kHeight, size.height);
    ++Generation();
}

std::uint64_t DisplaySettings::generation() { return Generation(); }

}  // namespace engine
