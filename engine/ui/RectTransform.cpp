/*
 * Turns anchored UI rectangles into screen pixels. GetWorldRect and UiLayoutRect call each other
 * up the hierarchy until a root canvas or a missing parent supplies the screen, and RectIn applies
 * each level's anchors on the way back down. Results are not stored here, so a call walks the
 * ancestors again.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Across a parent from 0 to 800 with anchors 0 and 1, sizeDelta -20, pivot 0.5 and scale 1, the
// span is 800, the size 780 and the pivot lands at 400, giving 10 to 790.
UiRect RectTransform::RectIn(const UiRect& parent, float scale) const {
    const glm::vec2 parentSize = parent.size();
    const glm::vec2 spanMin = parent.min + parentSize * anchorMin;
    const glm::vec2 spanMax = parent.min + parentSize * anchorMax;
    const glm::vec2 size = (spanMax - spanMin) + sizeDelta * scale;
    const glm::vec2 pivotAt = spanMin + (spanMax - spanMin) * pivot + anchoredPosition * scale;
    UiRect r;
    r.min = pivotAt - size * pivot;
    r.max = r.min + size;
    return r;
}

UiRect RectTransform::GetWorldRect() const {
    // A root canvas covers the screen whatever its own rectangle says.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return Canvas::ScreenRect();
    const Transform* parent = transform().parent();
    const UiRect parentRect = parent ? UiLayoutRect(parent->gameObject()) : Canvas::ScreenRect();
    return RectIn(parentRect, UiScaleOf(gameObject()));
}

UiRect UiLayoutRect(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        return Canvas::ScreenRect();
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->GetWorldRect();
    const Transform* parent = object.transform().parent();
    return parent ? UiLayoutRect(parent->gameObject()) : Canvas::ScreenRect();
}

float UiScaleOf(const GameObject& object) {
    const Canvas* root = nullptr;
    // The walk does not stop at the first canvas: later finds overwrite earlier ones, so the
    // topmost canvas sets the scale for nested ones too.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root ? root->scaleFactor() : 1.0f;
}

namespace {

std::string BeyondExtent(const glm::vec2& v) {
    // An empty string means the value is accepted. Testing with <= also turns NaN away, since a
    // comparison with NaN is false.
    if (std::abs(v.x) <= RectTransform::kMaxExtent && std::abs(v.y) <= RectTransform::kMaxExtent) return {};
    std::ostringstream text;
    text << "[" << v.x << ", " << v.y << "] is beyond " << RectTransform::kMaxExtent << " reference pixels either way";
    return text.str();
}

}  // namespace

ROOMY_REFLECT(RectTransform, "RectTransform", t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition, &BeyondExtent);
    t.Field("sizeDelta", &RectTransform::sizeDelta, &BeyondExtent);
}

}  // namespace engine
