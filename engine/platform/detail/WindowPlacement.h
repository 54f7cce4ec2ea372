#pragma once
// Where the window opens: the rectangle the player left it in, or as near to it as
// the displays present now allow. No SDL here, so every case is testable without a
// display; the window backend feeds it SDL's displays.
#include <optional>
#include <vector>

namespace engine {

// Desktop coordinates (SDL's: points, y down, the first display's top left at 0, 0).
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// One display: its whole area and the part panels and docks leave free.
struct DisplayArea {
    ScreenRect bounds;
    ScreenRect usable;
};

// What the settings remember of the window, already read sane (DisplaySettings::savedWindow).
struct SavedWindow {
    int width = 1280;
    int height = 720;
    std::optional<int> x;  // both or neither
    std::optional<int> y;
    std::optional<int> display;
    bool fullScreen = false;
    bool maximized = false;
};

struct WindowPlacement {
    int display = 0;   // index into the displays given
    ScreenRect rect;   // the window's own rectangle, also the one full screen returns to
    bool fullScreen = false;  // desktop full screen on `display`
    bool maximized = false;   // on `display`; `rect` is what it returns to
    bool operator==(const WindowPlacement&) const = default;
};

struct WindowLimits {
    int minWidth = 1024;
    int minHeight = 576;
};

// The saved rectangle where enough of it (a grip of the title bar's size) still lies on a
// display present now, moved wholly inside that display's free area and shrunk to fit it
// (never below the minimum); otherwise centred on the saved display, or on the first
// one when that display is gone. With no display at all: display 0 at 0, 0.
WindowPlacement PlaceWindow(const SavedWindow& saved, const std::vector<DisplayArea>& displays,
                            WindowLimits limits = {});

// `rect` shrunk to the display's free area (not below the minimum) and moved inside it.
ScreenRect FitInside(ScreenRect rect, const DisplayArea& display, WindowLimits limits = {});

}  // namespace engine
