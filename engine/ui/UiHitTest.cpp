/*
 * Finds the object under a screen point by keeping the last raycast target the drawing walk
 * reports there. UiBlocksPointer prefers the current UiSystem, whose test includes the immediate
 * GUI, and without one checks the canvases alone.
 */
#include "engine/ui/detail/UiHitTest.h"

#include "engine/ui/detail/Graphic.h"
#include "engine/ui/detail/UiDrawOrder.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

GameObject* UiHitTest(glm::vec2 screenPoint) {
    GameObject* top = nullptr;  // the last one drawn is on top
    ForEachUiGraphic([&](const UiElement& e) {
        if (e.graphic->raycastTarget && e.rect.Contains(screenPoint)) top = e.object;
    });
    return top;
}

bool UiBlocksPointer(glm::vec2 screenPoint) {
    if (const UiSystem* ui = UiSystem::Current()) return static_cast<bool>(ui->HitTest(screenPoint));
    return UiHitTest(screenPoint) != nullptr;
}

}  // namespace engine
