#pragma once
// RectTransform: the rectangle of a UI element within its parent's, next to the
// object's Transform (whose position, rotation and scale the UI ignores).
//
// The anchors are fractions of the parent's rectangle; the element's size is
// the span between them plus sizeDelta, and its pivot (a fraction of its own
// rectangle) sits at anchoredPosition from the point of the anchor span at the
// pivot fraction. sizeDelta and anchoredPosition are in reference pixels and
// scale with the canvas. Point anchors (anchorMin == anchorMax) give a fixed
// size; stretched anchors follow the parent, sizeDelta -20 leaving a 10 px margin.
//
// The parent's rectangle is that of the nearest object above with a
// RectTransform, or the screen for a root canvas (or for no canvas at all);
// objects without one between pass their parent's rectangle on unchanged.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
public:
    // A scene's sizeDelta and anchoredPosition lie within this many reference pixels either
    // way (a scene that asks for more is not loaded): beyond, screen pixels would overflow
    // the integers that layout checks and text wrapping turn them into.
    static constexpr float kMaxExtent = 100000.0f;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // This element's rectangle inside `parent` (screen pixels) at `scale` screen pixels per reference pixel.
    UiRect RectIn(const UiRect& parent, float scale) const;
    // This element's rectangle in screen pixels, from the bottom left (as the pointer's position).
    UiRect GetWorldRect() const;
};

// The rectangle the UI children of `object` are laid out in: its own
// RectTransform's, the screen for a root canvas, else its parent's.
UiRect UiLayoutRect(const GameObject& object);
// Screen pixels per reference pixel for `object`: its root canvas's scale, 1 outside any canvas.
float UiScaleOf(const GameObject& object);

}  // namespace engine
