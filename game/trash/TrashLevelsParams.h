#pragma once
// The configuration of one trash level run by TrashGameStateManager: its
// room, instruction panel, counts, trash items and bags. Filled by the scene.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct TrashLevelsParams {
    int levelNum = 0;               // shown in the screen report
    int noOfObjsInLevel = 0;        // items placed in the room; carried only
    int noOfObjectsToComplete = 0;  // start value of the remaining-items counter
    engine::Ref<engine::GameObject> roomPrefab;
    int noOfObjectsPerBag = 0;  // trash items picked for each bag shown
    std::vector<engine::Ref<engine::GameObject>> levelObjects;  // hidden when the last bag is out
    std::vector<engine::Ref<engine::GameObject>> trashBags;     // in the order they are shown
    engine::Ref<engine::GameObject> InsPanel;
};

}  // namespace game
