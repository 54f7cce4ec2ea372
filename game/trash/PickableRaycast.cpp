/*
 * Finds what the player aims at and routes a press of the action button to it. Each physics step
 * stores the collider under the view centre in hit, tints the target if it can be picked now, and
 * points the button at the pick-up method for the target's tag. The press comes later and reads
 * hit afresh, so it acts on the latest step's target, not on the one seen when the button was
 * bound. Start has to run before the first step, since the rays use the camera transform it
 * stores.
 */
#include "game/trash/PickableRaycast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/SceneLookup.h"
#include "game/trash/PickableBag.h"
#include "game/trash/Pickability.h"
#include "game/trash/PickupItems.h"

namespace game {
namespace {

// Walks the hierarchy depth first and appends to out without clearing it. An inactive object ends
// its branch, so hidden models are neither tinted nor remembered.
void CollectRenderers(engine::GameObject& object, std::vector<engine::MeshRenderer*>& out) {
    if (!object.activeInHierarchy()) return;
    for (engine::MeshRenderer* r : object.GetComponents<engine::MeshRenderer>()) out.push_back(r);
    engine::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) CollectRenderers(t.GetChild(i).gameObject(), out);
}

}  // namespace

void PickableRaycast::Start() { mainCamTransform = &RequireMainCamera().transform(); }

void PickableRaycast::FixedUpdate() {
    engine::RaycastHit rayHit;
    const bool found = engine::Physics::Raycast(mainCamTransform->position(), mainCamTransform->forward(), rayHit,
                                                kReach);
    hit = found ? rayHit.collider : nullptr;
    engine::GameObject* target = found ? &rayHit.gameObject() : nullptr;
    // A target that stops being pickable passes null here, so it gets its colours back even while
    // still under the aim.
    Light(target && CanPickNow(*target) ? target : nullptr);
    ShowTooFar(!(target && CanPickNow(*target)) && PickableBeyondReach());
    if (!found) {
        ShowIcon(crosshair);
        return;
    }
    if (target->CompareTag("PickableItem")) {
        Bind(&PickableRaycast::PickUpObject);
        ShowIcon(hand);
    } else if (target->CompareTag("PickableBag")) {
        Bind(&PickableRaycast::PickUpBag);
        if (RequireComponent<PickableBag>(*target).isPickable) ShowIcon(hand);
    } else if (target->CompareTag("PickableObject")) {
        Bind(&PickableRaycast::PickUpItem);
        if (RequireComponent<PickupItems>(*target).isPickable) ShowIcon(hand);
    } else {
        // The binding stays: a press now sends the last kind's message to this object, which ignores it.
        ShowIcon(crosshair);
    }
}

// The tint is written into the materials themselves and no further step will undo it, so the
// colours are restored here.
void PickableRaycast::OnDisable() {
    Light(nullptr);
    ShowTooFar(false);
}

void PickableRaycast::PickUpObject() { Send("Picked"); }
void PickableRaycast::PickUpBag() { Send("PickedBag"); }
void PickableRaycast::PickUpItem() { Send("PickedUpItem"); }

engine::Collider* PickableRaycast::hitCollider() const { return hit.TryGet(); }

engine::GameObject* PickableRaycast::litObject() const { return lit.TryGet(); }

// The handler captures only the method and a reference to this component, never the target.
void PickableRaycast::Bind(PickUp pickUp) {
    const engine::Ref<PickableRaycast> self(this);
    actionButton->SetHandler([self, pickUp] { (self.get()->*pickUp)(); });
}

// After a miss hit is empty, and the press then only resets the icon.
void PickableRaycast::Send(const char* message) {
    ShowIcon(crosshair);
    if (engine::Collider* collider = hit.TryGet()) collider->gameObject().SendMessage(message);
}

void PickableRaycast::ShowIcon(const engine::SpriteRef& sprite) const {
    handIcon->sprite = sprite;
    // The hand goes beside the view centre: over it, it would hide the small item it points at.
    if (auto* rect = handIcon->gameObject().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = sprite == hand && sprite != crosshair ? glm::vec2(handOffset) : glm::vec2(0.0f);
    }
}

// Lifts the colours of what a press would pick; the previous one gets its own back.
void PickableRaycast::Light(engine::GameObject* target) {
    // Tinting the same target twice would save the lit colour as its own. A null target goes on
    // while renderers are still remembered, so these are restored even if lit no longer resolves.
    if (target == lit.TryGet() && (target || litRenderers.empty())) return;
    for (const LitRenderer& l : litRenderers) {
        if (engine::MeshRenderer* r = l.renderer.TryGet()) r->material.color = l.color;
    }
    litRenderers.clear();
    lit = target;
    if (!target) return;
    std::vector<engine::MeshRenderer*> renderers;
    CollectRenderers(*target, renderers);
    for (engine::MeshRenderer* r : renderers) {
        litRenderers.push_back({r, r->material.color});
        const glm::vec4 c = r->material.color;
        // Moves each channel 35% of the way to the light colour and keeps alpha: a blue of 0.2
        // becomes 0.2 + 0.35 * (0.78 - 0.2) = 0.403.
        r->material.color = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(kLightColor), kLight), c.a);
    }
}

void PickableRaycast::ShowTooFar(bool show) const {
    if (engine::GameObject* hint = tooFarHint.TryGet()) {
        if (hint->activeSelf() != show) hint->SetActive(show);
    }
}

bool PickableRaycast::PickableBeyondReach() const {
    if (!tooFarHint.TryGet()) return false;
    engine::RaycastHit far;
    if (!engine::Physics::Raycast(mainCamTransform->position(), mainCamTransform->forward(), far, kHintReach)) {
        return false;
    }
    // The long ray stops at its first hit: a pickable 5 units away counts, but not with a wall 2
    // units away in front of it.
    return far.distance > kReach && CanPickNow(far.gameObject());
}

// A friend of the class, so that it can register private state such as hit and lit.
struct PickableRaycastFields {
    static void Register(engine::TypeBuilder<PickableRaycast>& t) {
        t.Field("handIcon", &PickableRaycast::handIcon);
        t.Field("actionButton", &PickableRaycast::actionButton);
        t.Field("crosshair", &PickableRaycast::crosshair);
        t.Field("hand", &PickableRaycast::hand);
        t.Field("tooFarHint", &PickableRaycast::tooFarHint);
        t.Field("handOffset", &PickableRaycast::handOffset);
        t.State("mainCamTransform", &PickableRaycast::mainCamTransform);
        t.State("hit", &PickableRaycast::hit);
        t.State("lit", &PickableRaycast::lit);
        t.Method("PickUpObject", &PickableRaycast::PickUpObject);
        t.Method("PickUpBag", &PickableRaycast::PickUpBag);
        t.Method("PickUpItem", &PickableRaycast::PickUpItem);
    }
};

ROOMY_REFLECT(PickableRaycast, "PickableRaycast", t) { PickableRaycastFields::Register(t); }

}  // namespace game
