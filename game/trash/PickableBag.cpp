/*
 * Handles the pick of one trash bag: local cleanup first, then the report to the controller, which
 * may end the level.
 */
#include "game/trash/PickableBag.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/trash/TrashLookup.h"

namespace game {

void PickableBag::PickedBag() {
    if (!isPickable) return;
    Des();
    RequireComponent<engine::BoxCollider>(gameObject()).SetEnabled(false);
    RequireTrashController().OnBagPicked();
    // Cleared last, so a throw above leaves the bag pickable.
    isPickable = false;
}

void PickableBag::Des() { actualbag->SetActive(false); }

ROOMY_REFLECT(PickableBag, "PickableBag", t) {
    t.Field("isPickable", &PickableBag::isPickable);
    t.Field("actualbag", &PickableBag::actualbag);
    t.Method("PickedBag", &PickableBag::PickedBag);
    t.Method("Des", &PickableBag::Des);
}

}  // namespace game
