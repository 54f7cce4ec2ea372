/*
 * Registers the button lists with reflection under fixed field names, the nested entries as a type
 * of their own.
 */
#include "game/decor/UILists.h"

#include "engine/core/Reflection.h"

namespace game {

ROOMY_REFLECT(ObjectsNameLists, "ObjectsNameLists", t) {
    t.Field("parentUIList", &ObjectsNameLists::parentUIList);
    t.Field("VariationPrefabsUIList", &ObjectsNameLists::VariationPrefabsUIList);
}

ROOMY_REFLECT(UILists, "UILists", t) { t.Field("objects", &UILists::objects); }

}  // namespace game
