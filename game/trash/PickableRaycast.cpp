/*
 * Splits a pick into aiming and pressing. Each physics step records what the ray meets in `hit`
 * and, for a known tag, rebinds the action button. A press runs the bound method, which sends a
 * message by name to whatever `hit` holds at that moment, and the pickable component decides
 * whether to act on it. Start must run first, since it fetches the camera the ray is cast from.
 */
#include "game/trash/PickableRaycast.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/SceneLookup.h"
#include "game/trash/PickableBag.h"
#include "game/trash/PickupItems.h"

namespace game {

void PickableRaycast::Start() { mainCamTransform = &RequireMainCamera().transform(); }

void PickableRaycast::FixedUpdate() {
    engine::RaycastHit rayHit;
    const bool found = engine::Physics::Raycast(mainCamTransform->position(), mainCamTransform->forward(), rayHit,
                                                kReach);
    // Replaced on a miss too, so a press while aiming at nothing sends no message, even though the
    // button keeps its last binding.
    hit = found ? rayHit.collider : nullptr;
    if (!found) {
        ShowIcon(crosshair);
        return;
    }
    engine::GameObject& target = rayHit.gameObject();
    if (target.CompareTag("PickableItem")) {
        Bind(&PickableRaycast::PickUpObject);
        ShowIcon(hand);
    } else if (target.CompareTag("PickableBag")) {
        Bind(&PickableRaycast::PickUpBag);
        // The button is bound even for a bag already picked; PickedBag ignores the press then, and
        // the icon stays as it was.
        if (RequireComponent<PickableBag>(target).isPickable) ShowIcon(hand);
    } else if (target.CompareTag("PickableObject")) {
        Bind(&PickableRaycast::PickUpItem);
        if (RequireComponent<PickupItems>(target).isPickable) ShowIcon(hand);
    } else {
        // The binding stays: a press now sends the last kind's message to this object, which ignores it.
        ShowIcon(crosshair);
    }
}

void PickableRaycast::PickUpObject() { Send("Picked"); }
void PickableRaycast::PickUpBag() { Send("PickedBag"); }
void PickableRaycast::PickUpItem() { Send("PickedUpItem"); }

engine::Collider* PickableRaycast::hitCollider() const { return hit.TryGet(); }

void PickableRaycast::Bind(PickUp pickUp) {
    // The button keeps the handler after this call returns, so the lambda holds a Ref to this
    // component, not a raw `this`.
    const engine::Ref<PickableRaycast> self(this);
    actionButton->SetHandler([self, pickUp] { (self.get()->*pickUp)(); });
}

void PickableRaycast::Send(const char* message) {
    // Comes before the message and happens even when `hit` is empty; if the aim is still on a
    // pickable, the next physics step shows the hand again.
    ShowIcon(crosshair);
    if (engine::Collider* collider = hit.TryGet()) collider->gameObject().SendMessage(message);
}

void PickableRaycast::ShowIcon(const engine::SpriteRef& sprite) const { handIcon->sprite = sprite; }

struct PickableRaycastFields {
    static void Register(engine::TypeBuilder<PickableRaycast>& t) {
        t.Field("handIcon", &PickableRaycast::handIcon);
        t.Field("actionButton", &PickableRaycast::actionButton);
        t.Field("crosshair", &PickableRaycast::crosshair);
        t.Field("hand", &PickableRaycast::hand);
        t.State("mainCamTransform", &PickableRaycast::mainCamTransform);
        t.State("hit", &PickableRaycast::hit);
        t.Method("PickUpObject", &PickableRaycast::PickUpObject);
        t.Method("PickUpBag", &PickableRaycast::PickUpBag);
        t.Method("PickUpItem", &PickableRaycast::PickUpItem);
    }
};

ROOMY_REFLECT(PickableRaycast, "PickableRaycast", t) { PickableRaycastFields::Register(t); }

}  // namespace game
