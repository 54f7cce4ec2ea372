// What the level select assumes of its tiles: no more tiles than levels, and a
// lock overlay as child 0 of every tile.
#include <string>

#include "engine/core/Transform.h"
#include "game/checks/ContentChecks.h"
#include "game/menu/LevelLockUnlock.h"

namespace game {
namespace {

void CheckTiles(const engine::Ref<engine::GameObject>& container, const char* field, std::size_t levels,
                ContentProblems& problems) {
    // An unset container is passed over without a report.
    if (!container) return;
    const engine::Transform& tiles = container->transform();
    // Only a surplus is reported: for 8 levels, 9 tiles are a problem while 8 or fewer pass.
    if (tiles.childCount() > levels) {
        problems.Add(*container, field,
                     std::to_string(tiles.childCount()) + " tiles for " + std::to_string(levels) + " levels");
    }
    // Surplus tiles are walked too, so one container can yield both kinds of report.
    for (std::size_t i = 0; i < tiles.childCount(); ++i) {
        const engine::GameObject& tile = tiles.GetChild(i).gameObject();
        if (tile.transform().childCount() == 0)
            problems.Add(tile, field, "the tile has no child 0 for its lock overlay");
    }
}

void CheckMenu(const engine::Scene& scene, ContentProblems& problems) {
    // Each container is held to its own level count, since decor and trash levels are numbered
    // separately.
    for (const LevelLockUnlock* c : AllComponents<LevelLockUnlock>(scene)) {
        CheckTiles(c->levelContainer, "LevelLockUnlock.levelContainer", LevelLockUnlock::kDecorLevels, problems);
        CheckTiles(c->trashLevelContainer, "LevelLockUnlock.trashLevelContainer", LevelLockUnlock::kTrashLevels,
                   problems);
    }
}

// Initialising this constant is what registers the check; nothing here calls CheckMenu directly.
const bool registered = RegisterContentCheck(&CheckMenu);

}  // namespace
}  // namespace game
