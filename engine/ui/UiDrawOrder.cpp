/*
 * Walks the UI from bottom to top: each root canvas in turn, then its objects, parents before
 * children. The callback gets every enabled graphic with its pixel rectangle and canvas scale.
 * Drawing, hit testing and focus share this walk, so they agree on what lies on top.
 */
#include "engine/ui/detail/UiDrawOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void Visit(GameObject& object, const UiRect& parentRect, float scale, bool isRoot,
           const std::function<void(const UiElement&)>& visit) {
    if (!object.activeInHierarchy()) return;
    UiRect rect = parentRect;
    if (isRoot) {
        rect = Canvas::ScreenRect();
    } else {
        // A disabled nested canvas hides its whole subtree, not just itself.
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
        // Without a RectTransform the parent's rectangle passes on unchanged.
        if (const RectTransform* r = object.GetComponent<RectTransform>()) rect = r->RectIn(parentRect, scale);
    }
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->isActiveAndEnabled()) visit(UiElement{&object, graphic, rect, scale});
    }
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), rect, scale, false, visit);
}

}  // namespace

void ForEachUiGraphic(const std::function<void(const UiElement&)>& visit) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        Visit(canvas->gameObject(), Canvas::ScreenRect(), canvas->scaleFactor(), true, visit);
    }
}

}  // namespace engine
