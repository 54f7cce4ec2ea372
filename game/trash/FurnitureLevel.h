#pragma once
// FurnitureLevel: each time it is enabled, shows the markers of its loose items
// and makes those items pickable again (their colliders are left as they are).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class FurnitureLevel : public engine::Component {
public:
    // Each stands on or under the object carrying its item's PickupItems.
    std::vector<engine::Ref<engine::GameObject>> furnitureHUDs;

    void OnEnable() override;
};

}  // namespace game
