#pragma once
// The trash controller as the pickables reach it: looked up through its tag at
// each pick, never kept.
#include "game/core/SceneLookup.h"
#include "game/trash/TrashGameStateManager.h"

namespace game {

inline TrashGameStateManager& RequireTrashController() {
    return RequireComponent<TrashGameStateManager>(RequireTagged("TrashGameStateManager"));
}

}  // namespace game
