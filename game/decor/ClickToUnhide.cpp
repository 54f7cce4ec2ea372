/*
 * Turns a pointer gesture into a selection by way of two flags. Pointer down or over raises
 * castRay, the next FixedUpdate spends it on a ray and records the result in isCursorOnObject, and
 * OnPointerUp reads that. The keyboard's focus ring skips the flags and calls Select directly.
 */
#include "game/decor/ClickToUnhide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFocus.h"
#include "game/core/ScreenBounds.h"
#include "game/decor/GameStateManager.h"
#include "game/core/SceneLookup.h"

namespace game {

void ClickToUnhide::OnEnable() {
    // Both callbacks test this reference before use, so a call after the component is gone does
    // nothing.
    engine::Ref<ClickToUnhide> self = this;
    engine::UiFocus::AddWorldTarget(
        *this, [self] { return self.TryGet() ? BoxColliderScreenRect(*self) : std::nullopt; },
        [self] {
            if (ClickToUnhide* marker = self.TryGet()) marker->Select();
        });
}

void ClickToUnhide::OnDisable() { engine::UiFocus::RemoveWorldTarget(*this); }

void ClickToUnhide::OnPointerDown() { castRay = true; }

void ClickToUnhide::OnPointerOver() { castRay = true; }

void ClickToUnhide::FixedUpdate() {
    if (!castRay) return;
    // Lowered first: without a main camera the test fails once, not on every step.
    castRay = false;
    const engine::Ray ray = RequireMainCamera().ScreenPointToRay(engine::Pointer::position());
    engine::RaycastHit hit;
    isCursorOnObject = engine::Physics::Raycast(ray, hit, kRayLength);
}

void ClickToUnhide::OnPointerUp() {
    if (!isCursorOnObject) return;
    if (gameObject().layer == kFurnitureLayer) {
        if (ClickToUnhide* marker = MarkerBehind()) return marker->Select();
    }
    Select();
}

ClickToUnhide* ClickToUnhide::MarkerBehind() const {
    const engine::Ray ray = RequireMainCamera().ScreenPointToRay(engine::Pointer::position());
    engine::RaycastHit hit;
    // Clearing bit 8 lets the ray pass through placed pieces. If what it then hits has no
    // ClickToUnhide, the result is null and the piece keeps the tap.
    if (!engine::Physics::Raycast(ray, hit, kRayLength,
                                  engine::Physics::kDefaultRaycastLayers & ~(1 << kFurnitureLayer))) {
        return nullptr;
    }
    return hit.gameObject().GetComponent<ClickToUnhide>();
}

void ClickToUnhide::Select() {
    // A bound event ends the selection here, so such a scene needs no object tagged
    // "GameStateManager"; otherwise a missing one throws.
    if (!OnClick.empty()) {
        OnClick.Invoke();
        return;
    }
    RequireComponent<GameStateManager>(RequireTagged("GameStateManager")).OnSpriteClick(index);
}

void ClickToUnhide::Update() { isCursorOnObject = false; }

struct ClickToUnhideFields {
    static void Register(engine::TypeBuilder<ClickToUnhide>& t) {
        t.Field("index", &ClickToUnhide::index);
        t.Field("OnClick", &ClickToUnhide::OnClick);
        t.State("isCursorOnObject", &ClickToUnhide::isCursorOnObject);
        t.State("castRay", &ClickToUnhide::castRay);
    }
};

ROOMY_REFLECT(ClickToUnhide, "ClickToUnhide", t) { ClickToUnhideFields::Register(t); }

}  // namespace game
