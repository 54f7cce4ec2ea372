#include "engine/platform/detail/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// How much of a window must lie on a display for the player to grab and move it.
constexpr int kGripWidth = 64;
constexpr int kGripHeight = 32;

// The free area, or the whole display when the desktop reported none.
ScreenRect Free(const DisplayArea& display) {
    return display.usable.width > 0 && display.usable.height > 0 ? display.usable : display.bounds;
}

// In 64 bits: a rectangle near INT_MAX must not overflow its far edge.
std::int64_t Overlap(std::int64_t a0, std::int64_t aSize, std::int64_t b0, std::int64_t bSize) {
    return std::max<std::int64_t>(0, std::min(a0 + aSize, b0 + bSize) - std::max(a0, b0));
}

// The area of `rect` on `display`, or 0 when less than a grip of it is there.
std::int64_t GripArea(const ScreenRect& rect, const DisplayArea& display) {
    const std::int64_t w = Overlap(rect.x, rect.width, display.bounds.x, display.bounds.width);
    const std::int64_t h = Overlap(rect.y, rect.height, display.bounds.y, display.bounds.height);
    if (w < std::min(kGripWidth, rect.width) || h < std::min(kGripHeight, rect.height)) return 0;
    return w * h;
}

}  // namespace

ScreenRect FitInside(ScreenRect rect, const DisplayArea& display, WindowLimits limits) {
    const ScreenRect free = Free(display);
    rect.width = std::max(std::min(rect.width, free.width), limits.minWidth);
    rect.height = std::max(std::min(rect.height, free.height), limits.minHeight);
    // The far edge first, so a window wider than the display keeps its top left on it.
    const auto inside = [](int at, int size, int start, int span) {
        const std::int64_t far = static_cast<std::int64_t>(start) + span - size;
        return static_cast<int>(std::max<std::int64_t>(start, std::min<std::int64_t>(at, far)));
    };
    rect.x = inside(rect.x, rect.width, free.x, free.width);
    rect.y = inside(rect.y, rect.height, free.y, free.height);
    return rect;
}

namespace {

ScreenRect Centred(int width, int height, const DisplayArea& display, WindowLimits limits) {
    const ScreenRect free = Free(display);
    ScreenRect rect = FitInside({free.x, free.y, width, height}, display, limits);
    // A display smaller than the smallest window keeps the window's top left on it.
    rect.x += std::max(0, (free.width - rect.width) / 2);
    rect.y += std::max(0, (free.height - rect.height) / 2);
    return rect;
}

}  // namespace

WindowPlacement PlaceWindow(const SavedWindow& saved, const std::vector<DisplayArea>& displays, WindowLimits limits) {
    WindowPlacement placement;
    placement.fullScreen = saved.fullScreen;
    placement.maximized = saved.maximized;
    const int width = std::max(saved.width, limits.minWidth);
    const int height = std::max(saved.height, limits.minHeight);
    if (displays.empty()) {
        placement.rect = {0, 0, width, height};
        return placement;
    }
    const int count = static_cast<int>(displays.size());
    const bool savedDisplayHere = saved.display && *saved.display >= 0 && *saved.display < count;
    if (saved.x && saved.y) {
        const ScreenRect rect{*saved.x, *saved.y, width, height};
        // Its own display when enough of it is still there; else the one that holds most of it
        // (displays may have been renumbered).
        int home = -1;
        if (savedDisplayHere && GripArea(rect, displays[static_cast<std::size_t>(*saved.display)]) > 0) {
            home = *saved.display;
        } else {
            std::int64_t best = 0;
            for (int i = 0; i < count; ++i) {
                const std::int64_t area = GripArea(rect, displays[static_cast<std::size_t>(i)]);
                if (area > best) {
                    best = area;
                    home = i;
                }
            }
        }
        if (home >= 0) {
            placement.display = home;
            placement.rect = FitInside(rect, displays[static_cast<std::size_t>(home)], limits);
            return placement;
        }
    }
    placement.display = savedDisplayHere ? *saved.display : 0;
    placement.rect = Centred(width, height, displays[static_cast<std::size_t>(placement.display)], limits);
    return placement;
}

}  // namespace engine
