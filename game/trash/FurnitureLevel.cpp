/*
 * Works from each listed marker up to the item that owns it, so the scene need list only the
 * markers.
 */
#include "game/trash/FurnitureLevel.h"

#include "engine/core/Errors.h"
#include "engine/core/Reflection.h"
#include "game/trash/PickupItems.h"

namespace game {

void FurnitureLevel::OnEnable() {
    for (const auto& hud : furnitureHUDs) {
        hud->SetActive(true);
        auto* item = hud->GetComponentInParent<PickupItems>();
        // Thrown in mid-loop: markers earlier in the list are already reset.
        if (!item) throw engine::MissingReference("\"" + hud->Path() + "\" is not on an object with PickupItems");
        item->isPickable = true;
    }
}

ROOMY_REFLECT(FurnitureLevel, "FurnitureLevel", t) { t.Field("furnitureHUDs", &FurnitureLevel::furnitureHUDs); }

}  // namespace game
