/*
 * Keeps a list of enabled canvases and works out their scale and drawing order. OnEnable and
 * OnDisable maintain the list, and RootCanvases filters and sorts a copy of it, so the list itself
 * stays in enabling order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Every live canvas, in the order they were enabled.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float sx = static_cast<float>(Screen::width) / referenceResolution.x;
    const float sy = static_cast<float>(Screen::height) / referenceResolution.y;
    // A 1920 by 1200 screen against 1280 by 720 gives 1.5 and about 1.67; taking 1.5 keeps the
    // layout within the width.
    const float s = std::min(sx, sy);
    // A screen with no width or height gives 1 instead of a zero scale.
    return s > 0.0f ? s : 1.0f;
}

UiRect Canvas::ScreenRect() {
    return {{0.0f, 0.0f}, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}};
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : LiveCanvases()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // The sort must be stable, so that equal orders stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::OnEnable() { LiveCanvases().push_back(this); }

// The list holds plain pointers and owns nothing, so a canvas has to leave it before it is
// destroyed.
void Canvas::OnDisable() {
    auto& list = LiveCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

ROOMY_REFLECT(Canvas, "Canvas", t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
