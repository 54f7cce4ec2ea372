#pragma once
// PickableBag: a trash bag, on an object tagged "PickableBag" with its box
// collider. "PickedBag" hides the bag model, takes its collider out of the aim
// and reports the bag to the trash controller, once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PickableBag : public engine::Component {
public:
    bool isPickable = true;
    engine::Ref<engine::GameObject> actualbag;

    void PickedBag();
    void Des();
};

}  // namespace game
