#pragma once
// The one walk that fixes the UI's drawing order, shared by drawing and hit
// testing: root canvases in sorting order; within a canvas depth first, a
// parent before its children, siblings in child order; within an object its
// graphics in component order. Later graphics draw above earlier ones and take
// the pointer first. Inactive objects (and so everything below them) and
// disabled graphics are skipped; so is everything below a disabled nested canvas.
#include <functional>

#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;
class Graphic;

struct UiElement {
    GameObject* object;
    Graphic* graphic;
    UiRect rect;  // the element's rectangle, screen pixels
    float scale;  // screen pixels per reference pixel
};

// Calls `visit` for every drawn graphic, bottom first. `visit` must not change the hierarchy.
void ForEachUiGraphic(const std::function<void(const UiElement&)>& visit);

}  // namespace engine
