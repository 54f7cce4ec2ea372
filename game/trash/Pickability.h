#pragma once
// Whether a pickable can be picked now, by the tag the aim sorts it by: what a press
// on it would count. Objects of any other tag are never pickable.
#include "engine/core/GameObject.h"
#include "game/trash/PickableBag.h"
#include "game/trash/PickableObject.h"
#include "game/trash/PickupItems.h"

namespace game {

inline bool CanPickNow(const engine::GameObject& target) {
    if (target.CompareTag("PickableItem")) {
        const auto* item = target.GetComponent<PickableObject>();
        return item && item->isPickable;
    }
    if (target.CompareTag("PickableBag")) {
        const auto* bag = target.GetComponent<PickableBag>();
        return bag && bag->isPickable;
    }
    if (target.CompareTag("PickableObject")) {
        const auto* item = target.GetComponent<PickupItems>();
        return item && item->isPickable;
    }
    return false;
}

}  // namespace game
