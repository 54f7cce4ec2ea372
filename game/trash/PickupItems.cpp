/*
 * Handles the pick of one loose item, hiding its whole object rather than separate models.
 */
#include "game/trash/PickupItems.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/trash/TrashLookup.h"

namespace game {

void PickupItems::PickedUpItem() {
    if (!isPickable) return;
    RequireTrashController().OnFurniturePicked();
    RequireComponent<engine::BoxCollider>(gameObject()).SetEnabled(false);
    isPickable = false;
    // Last step, as it deactivates the very object this component and its collider sit on.
    Des();
}

void PickupItems::Des() { gameObject().SetActive(false); }

ROOMY_REFLECT(PickupItems, "PickupItems", t) {
    t.Field("isPickable", &PickupItems::isPickable);
    t.Method("PickedUpItem", &PickupItems::PickedUpItem);
    t.Method("Des", &PickupItems::Des);
}

}  // namespace game
