/*
 * Publishes the component that woke last; an older one being destroyed leaves `instance` alone, as
 * it no longer points to it.
 */
#include "game/ads/BundleIdList.h"

#include "engine/core/Reflection.h"

namespace game {

void BundleIdList::Awake() { instance = this; }

void BundleIdList::OnDestroy() {
    if (instance.TryGet() == this) instance = nullptr;
}

ROOMY_REFLECT(BundleIdList, "BundleIdList", t) {
    t.Field("urls", &BundleIdList::urls);
    t.Field("onlyOnDisplay", &BundleIdList::onlyOnDisplay);
}

}  // namespace game
