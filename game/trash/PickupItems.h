#pragma once
// PickupItems: a loose item, on an object tagged "PickableObject" with its box
// collider. "PickedUpItem" reports the item to the trash controller first,
// then takes its collider out of the aim and hides the item, once.
#include "engine/core/Component.h"

namespace game {

class PickupItems : public engine::Component {
public:
    bool isPickable = true;

    void PickedUpItem();
    void Des();
};

}  // namespace game
