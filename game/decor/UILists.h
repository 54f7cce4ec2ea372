#pragma once
// The variation buttons of a decor level, one entry per decor object in object
// index order, each button in variation index order. Child 0 of every button
// is its lock overlay.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct ObjectsNameLists {
    engine::Ref<engine::GameObject> parentUIList;  // carried in the configuration only
    std::vector<engine::Ref<engine::GameObject>> VariationPrefabsUIList;
};

struct UILists {
    std::vector<ObjectsNameLists> objects;
};

}  // namespace game
