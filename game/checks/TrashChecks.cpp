// What the trash controller and the pickables assume: a room and a bag for
// every step of each level, the tags the aim sorts its targets by, and
// instruction panels clear of the counter and the balance.
#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "game/checks/ContentChecks.h"
#include "game/checks/HudOverlap.h"
#include "game/trash/PickableBag.h"
#include "game/trash/PickableObject.h"
#include "game/trash/PickupItems.h"
#include "game/trash/TrashGameStateManager.h"

namespace game {
namespace {

// Loose items stay when the last bag comes out and count with the bags, so the level needs
// them too: one listed with the trash would be hidden unpicked and the level never end, and
// the record's count beyond the bags' items must be the loose items the room holds.
void CheckLooseItemsAreCounted(const engine::Scene& scene, const TrashGameStateManager& c,
                               const TrashLevelsParams& level, const std::string& at, ContentProblems& problems) {
    if (!level.roomPrefab) return;
    int loose = 0;
    for (const PickupItems* item : AllComponents<PickupItems>(scene)) {
        const engine::GameObject& object = item->gameObject();
        if (!object.transform().IsChildOf(level.roomPrefab->transform())) continue;
        ++loose;
        const bool listed = std::any_of(level.levelObjects.begin(), level.levelObjects.end(),
                                        [&](const auto& o) { return o.TryGet() == &object; });
        if (listed) {
            problems.Add(c.gameObject(), at + ".levelObjects",
                         "loose item \"" + object.Path() +
                             "\" is hidden with the trash when the bags come out, and the level then never ends");
        }
    }
    const int bagItems = std::max(1, level.noOfObjectsPerBag) * static_cast<int>(level.trashBags.size());
    if (level.noOfObjectsToComplete - bagItems != loose) {
        problems.Add(c.gameObject(), at + ".noOfObjectsToComplete",
                     std::to_string(level.noOfObjectsToComplete) + " to complete counts " +
                         std::to_string(level.noOfObjectsToComplete - bagItems) + " loose items beside the bags' " +
                         std::to_string(bagItems) + " items; the room holds " + std::to_string(loose));
    }
}

void CheckLevels(const engine::Scene& scene, const TrashGameStateManager& c, ContentProblems& problems) {
    if (!c.gameObject().CompareTag("TrashGameStateManager")) {
        problems.Add(c.gameObject(), "tag", "a TrashGameStateManager must be tagged \"TrashGameStateManager\"");
    }
    for (std::size_t i = 0; i < c.trashLevels.size(); ++i) {
        const TrashLevelsParams& level = c.trashLevels[i];
        const std::string at = Indexed("TrashGameStateManager.trashLevels", i);
        if (!level.roomPrefab) problems.Add(c.gameObject(), at + ".roomPrefab", "no room");
        if (!level.InsPanel) problems.Add(c.gameObject(), at + ".InsPanel", "no instructions panel");
        for (std::size_t b = 0; b < level.trashBags.size(); ++b) {
            if (!level.trashBags[b]) problems.Add(c.gameObject(), Indexed(at + ".trashBags", b), "no bag");
        }
        if (level.noOfObjectsPerBag <= 0) continue;  // a level of loose items shows no bags
        // Every noOfObjectsPerBag picks show the next bag, and the level ends when every bag is picked:
        // with fewer items than that the last bag never shows and the level never ends.
        const int bags = static_cast<int>(level.trashBags.size());
        if (bags == 0 || level.noOfObjectsToComplete / level.noOfObjectsPerBag < bags) {
            problems.Add(c.gameObject(), at + ".trashBags",
                         std::to_string(bags) + " bags for " + std::to_string(level.noOfObjectsToComplete) +
                             " items at " + std::to_string(level.noOfObjectsPerBag) + " a bag");
        }
        CheckLooseItemsAreCounted(scene, c, level, at, problems);
    }
    // The panels stay up while the player picks: the counter and the balance must show past them.
    const std::vector<const engine::Text*> hud = {c.remainingItems.TryGet(), c.coinsAmountText.TryGet()};
    for (std::size_t i = 0; i < c.trashLevels.size(); ++i) {
        if (const engine::GameObject* panel = c.trashLevels[i].InsPanel.TryGet()) {
            CheckClearOfLabels(*panel, Indexed("TrashGameStateManager.trashLevels", i) + ".InsPanel", hud, problems);
        }
    }
    if (const engine::GameObject* panel = c.BagsIns.TryGet()) {
        CheckClearOfLabels(*panel, "TrashGameStateManager.BagsIns", hud, problems);
    }
}

template <class T>
void CheckTag(const engine::Scene& scene, const char* type, const char* tag, ContentProblems& problems) {
    for (const T* c : AllComponents<T>(scene)) {
        if (!c->gameObject().CompareTag(tag)) {
            problems.Add(c->gameObject(), "tag",
                         std::string("a ") + type + " must be tagged \"" + tag + "\" to be aimed at");
        }
    }
}

void CheckTrash(const engine::Scene& scene, ContentProblems& problems) {
    for (const TrashGameStateManager* c : AllComponents<TrashGameStateManager>(scene))
        CheckLevels(scene, *c, problems);
    CheckTag<PickableObject>(scene, "PickableObject", "PickableItem", problems);
    CheckTag<PickableBag>(scene, "PickableBag", "PickableBag", problems);
    CheckTag<PickupItems>(scene, "PickupItems", "PickableObject", problems);
}

const bool registered = RegisterContentCheck(&CheckTrash);

}  // namespace
}  // namespace game
