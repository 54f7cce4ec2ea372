/*
 * Handles the pick of one trash item, which may be built of several models; the controller hears
 * of it after they are hidden.
 */
#include "game/trash/PickableObject.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/trash/TrashLookup.h"

namespace game {

void PickableObject::Picked() {
    // A repeated message stops here while the flag is false, so the controller's counter drops
    // once for the item.
    if (!isPickable) return;
    engine::Log::Info("Picked");
    Des();
    RequireComponent<engine::BoxCollider>(gameObject()).SetEnabled(false);
    RequireTrashController().OnObjectPicked();
    isPickable = false;
}

void PickableObject::Des() {
    for (const auto& model : actualObjs) model->SetActive(false);
}

ROOMY_REFLECT(PickableObject, "PickableObject", t) {
    t.Field("isPickable", &PickableObject::isPickable);
    t.Field("actualObjs", &PickableObject::actualObjs);
    t.Method("Picked", &PickableObject::Picked);
    t.Method("Des", &PickableObject::Des);
}

}  // namespace game
