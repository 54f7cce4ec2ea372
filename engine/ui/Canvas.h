#pragma once
// Canvas: the root of a tree of UI elements. Its rectangle is the whole screen.
// The RectTransforms below it are measured in reference pixels and scaled to
// the screen by scaleFactor(), the smaller of the width and height ratios to
// referenceResolution, so the reference layout always fits on screen with its
// proportions kept; on a wider (or taller) screen the canvas simply has more
// room on the long side, which stretched anchors take up.
//
// Canvases draw in ascending sortingOrder, equal orders in the order they were
// enabled (hierarchy order for one scene load). A canvas on an object below
// another canvas's object is laid out as an ordinary element of the outer one.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortingOrder = 0;

    // Screen pixels per reference pixel; 1 when the reference resolution is unusable.
    float scaleFactor() const;
    // The screen, in pixels from the bottom left.
    static UiRect ScreenRect();
    // No object above this one carries a Canvas.
    bool isRootCanvas() const;
    // Live root canvases, in drawing order.
    static std::vector<Canvas*> RootCanvases();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
