#pragma once
// PickableObject: a trash item, on an object tagged "PickableItem" with its box
// collider. "Picked" hides its models, takes its collider out of the aim and
// reports the item to the trash controller, once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PickableObject : public engine::Component {
public:
    bool isPickable = true;
    std::vector<engine::Ref<engine::GameObject>> actualObjs;

    void Picked();
    void Des();
};

}  // namespace game
