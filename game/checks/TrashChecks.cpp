// What the trash controller and the pickables assume: one controller with its
// panels, labels and sound, a level for each tile of the menu, a hidden room,
// instructions and bags for every step of each level, the tags the aim sorts its
// targets by with the boxes it hits, one aim and one player rig, and instruction
// panels clear of the counter and the balance.
#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/checks/ContentChecks.h"
#include "game/checks/HudOverlap.h"
#include "game/menu/LevelLockUnlock.h"
#include "game/trash/FirstPersonRig.h"
#include "game/trash/FurnitureLevel.h"
#include "game/trash/PickableBag.h"
#include "game/trash/PickableObject.h"
#include "game/trash/PickableRaycast.h"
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
        if (listed && level.noOfObjectsPerBag > 0) {
            problems.Add(c.gameObject(), at + ".levelObjects",
                         "loose item \"" + object.Path() +
                             "\" is hidden with the trash when the bags come out, and the level then never ends");
        }
    }
    const int bagItems = std::max(0, level.noOfObjectsPerBag) * static_cast<int>(level.trashBags.size());
    if (level.noOfObjectsToComplete - bagItems != loose) {
        problems.Add(c.gameObject(), at + ".noOfObjectsToComplete",
                     std::to_string(level.noOfObjectsToComplete) + " to complete counts " +
                         std::to_string(level.noOfObjectsToComplete - bagItems) + " loose items beside the bags' " +
                         std::to_string(bagItems) + " items; the room holds " + std::to_string(loose));
    }
}

// A level's room and panels wait hidden until the level is chosen; its bags until their step.
void CheckLevel(const engine::Scene& scene, const TrashGameStateManager& c, const TrashLevelsParams& level,
                const std::string& at, ContentProblems& problems) {
    if (!level.roomPrefab) problems.Add(c.gameObject(), at + ".roomPrefab", "no room");
    else if (level.roomPrefab->activeSelf())
        problems.Add(*level.roomPrefab, at + ".roomPrefab", "the room starts shown");
    if (!level.InsPanel) problems.Add(c.gameObject(), at + ".InsPanel", "no instructions panel");
    else if (level.InsPanel->activeSelf())
        problems.Add(*level.InsPanel, at + ".InsPanel", "the instructions panel starts shown");
    for (std::size_t i = 0; i < level.levelObjects.size(); ++i) {
        const engine::GameObject* item = level.levelObjects[i].TryGet();
        if (!item || (!item->GetComponent<PickableObject>() && !item->GetComponent<PickupItems>()))
            problems.Add(c.gameObject(), Indexed(at + ".levelObjects", i), "not a trash or loose item");
    }
    if (!level.levelObjects.empty() && level.trashBags.empty())
        problems.Add(c.gameObject(), at + ".trashBags", "trash items but no bag to put them in");
    for (std::size_t b = 0; b < level.trashBags.size(); ++b) {
        const engine::GameObject* bag = level.trashBags[b].TryGet();
        const std::string where = Indexed(at + ".trashBags", b);
        if (!bag) problems.Add(c.gameObject(), where, "no bag");
        else if (!bag->GetComponent<PickableBag>() || !bag->GetComponent<engine::BoxCollider>())
            problems.Add(*bag, where, "the bag needs a PickableBag and a BoxCollider");
        else if (bag->activeSelf()) problems.Add(*bag, where, "the bag starts shown");
    }
    if (level.noOfObjectsPerBag > 0) {
        // Every noOfObjectsPerBag picks show the next bag, and the level ends when every bag is
        // picked: with fewer items than that the last bag never shows and the level never ends.
        const int bags = static_cast<int>(level.trashBags.size());
        if (bags == 0 || level.noOfObjectsToComplete / level.noOfObjectsPerBag < bags) {
            problems.Add(c.gameObject(), at + ".trashBags",
                         std::to_string(bags) + " bags for " + std::to_string(level.noOfObjectsToComplete) +
                             " items at " + std::to_string(level.noOfObjectsPerBag) + " a bag");
        }
    }
    CheckLooseItemsAreCounted(scene, c, level, at, problems);
}

void CheckController(const engine::Scene& scene, const TrashGameStateManager& c, ContentProblems& problems) {
    const engine::GameObject& at = c.gameObject();
    if (!at.CompareTag("TrashGameStateManager"))
        problems.Add(at, "tag", "a TrashGameStateManager must be tagged \"TrashGameStateManager\"");
    if (!c.GetComponent<engine::AudioSource>())
        problems.Add(at, "TrashGameStateManager", "the controller's object has no AudioSource for its one-shots");
    const std::pair<const char*, bool> needed[] = {{"gameCompletePanel", bool(c.gameCompletePanel)},
                                                   {"gamePausePanel", bool(c.gamePausePanel)},
                                                   {"mainPanel", bool(c.mainPanel)},
                                                   {"remainingItems", bool(c.remainingItems)},
                                                   {"coinsAmountText", bool(c.coinsAmountText)},
                                                   {"BagsIns", bool(c.BagsIns)},
                                                   {"objectPickedSound", !c.objectPickedSound.empty()}};
    for (const auto& [field, set] : needed) {
        if (!set) problems.Add(at, std::string("TrashGameStateManager.") + field, "not set");
    }
    if (c.BagsIns && c.BagsIns->activeSelf())
        problems.Add(*c.BagsIns, "TrashGameStateManager.BagsIns", "the bags' instructions start shown");
    // The menu opens a tidy-up level per tile, by index.
    if (c.trashLevels.size() != static_cast<std::size_t>(LevelLockUnlock::kTrashLevels)) {
        problems.Add(at, "TrashGameStateManager.trashLevels",
                     std::to_string(c.trashLevels.size()) + " levels for the menu's " +
                         std::to_string(LevelLockUnlock::kTrashLevels) + " tiles");
    }
    for (std::size_t i = 0; i < c.trashLevels.size(); ++i)
        CheckLevel(scene, c, c.trashLevels[i], Indexed("TrashGameStateManager.trashLevels", i), problems);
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

// The aim and the walk: one of each, with what they show and the camera they see through.
void CheckPlayer(const engine::Scene& scene, const engine::GameObject& controller, ContentProblems& problems) {
    const auto aims = AllComponents<PickableRaycast>(scene);
    if (aims.size() != 1)
        problems.Add(controller, "PickableRaycast", std::to_string(aims.size()) + " aims in the scene, not 1");
    for (const PickableRaycast* aim : aims) {
        if (!aim->handIcon || !aim->actionButton || !aim->crosshair || !aim->hand)
            problems.Add(aim->gameObject(), "PickableRaycast",
                         "handIcon, actionButton, crosshair and hand must all be set");
    }
    const auto rigs = AllComponents<FirstPersonRig>(scene);
    if (rigs.size() != 1)
        problems.Add(controller, "FirstPersonRig", std::to_string(rigs.size()) + " player rigs in the scene, not 1");
    for (const FirstPersonRig* rig : rigs) {
        if (!rig->cameraTransform || !rig->cameraTransform->gameObject().CompareTag("MainCamera"))
            problems.Add(rig->gameObject(), "FirstPersonRig.cameraTransform", "not the camera tagged \"MainCamera\"");
        if (!rig->actionButton) problems.Add(rig->gameObject(), "FirstPersonRig.actionButton", "not set");
    }
    for (const FurnitureLevel* markers : AllComponents<FurnitureLevel>(scene)) {
        for (std::size_t i = 0; i < markers->furnitureHUDs.size(); ++i) {
            const auto& hud = markers->furnitureHUDs[i];
            if (!hud || !hud->GetComponentInParent<PickupItems>())
                problems.Add(markers->gameObject(), Indexed("FurnitureLevel.furnitureHUDs", i),
                             "the marker is not on a loose item");
        }
    }
}

// What carries a pickable's component is tagged for it, what is tagged carries it, and the
// aim's ray needs a box to hit.
template <class T>
void CheckTag(const engine::Scene& scene, const char* type, const char* tag, ContentProblems& problems) {
    for (const T* c : AllComponents<T>(scene)) {
        if (!c->gameObject().CompareTag(tag)) {
            problems.Add(c->gameObject(), "tag",
                         std::string("a ") + type + " must be tagged \"" + tag + "\" to be aimed at");
        }
    }
    scene.ForEachObject([&](engine::GameObject& o) {
        if (!o.CompareTag(tag)) return;
        if (!o.GetComponent<T>()) problems.Add(o, "tag", std::string("tagged \"") + tag + "\" but no " + type);
        if (!o.GetComponent<engine::BoxCollider>())
            problems.Add(o, "tag", std::string("tagged \"") + tag + "\" but no BoxCollider for the aim to hit");
    });
}

void CheckTrash(const engine::Scene& scene, ContentProblems& problems) {
    const auto controllers = AllComponents<TrashGameStateManager>(scene);
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        if (i > 0) problems.Add(controllers[i]->gameObject(), "TrashGameStateManager", "a second trash controller");
        CheckController(scene, *controllers[i], problems);
    }
    if (!controllers.empty()) CheckPlayer(scene, controllers.front()->gameObject(), problems);
    CheckTag<PickableObject>(scene, "PickableObject", "PickableItem", problems);
    CheckTag<PickableBag>(scene, "PickableBag", "PickableBag", problems);
    CheckTag<PickupItems>(scene, "PickupItems", "PickableObject", problems);
}

const bool registered = RegisterContentCheck(&CheckTrash);

}  // namespace
}  // namespace game
