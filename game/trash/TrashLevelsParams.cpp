/*
 * Registers the members of a level record by name, so that scene data can fill the controller's
 * list of levels.
 */
#include "game/trash/TrashLevelsParams.h"

#include "engine/core/Reflection.h"

namespace game {

ROOMY_REFLECT(TrashLevelsParams, "TrashLevelsParams", t) {
    t.Field("levelNum", &TrashLevelsParams::levelNum);
    t.Field("noOfObjsInLevel", &TrashLevelsParams::noOfObjsInLevel);
    t.Field("noOfObjectsToComplete", &TrashLevelsParams::noOfObjectsToComplete);
    t.Field("roomPrefab", &TrashLevelsParams::roomPrefab);
    // With 3 here and two bags, the sixth picked item brings out the last bag.
    t.Field("noOfObjectsPerBag", &TrashLevelsParams::noOfObjectsPerBag);
    t.Field("levelObjects", &TrashLevelsParams::levelObjects);
    t.Field("trashBags", &TrashLevelsParams::trashBags);
    t.Field("InsPanel", &TrashLevelsParams::InsPanel);
}

}  // namespace game
