/*
 * Registers the level record used by GameStateManager, and the decor object record nested in it,
 * with the reflection system.
 */
#include "game/decor/LevelParams.h"

#include "engine/core/Reflection.h"

namespace game {

// `isPlaced` is registered as a Field like the rest, so its starting value belongs to the
// configuration too.
ROOMY_REFLECT(ObjectParams, "ObjectParams", t) {
    t.Field("isPlaced", &ObjectParams::isPlaced);
    t.Field("clickableSprite", &ObjectParams::clickableSprite);
    t.Field("UIList", &ObjectParams::UIList);
    t.Field("VariationPrefabs", &ObjectParams::VariationPrefabs);
}

// A member added to the struct needs its own line here to be known to reflection.
ROOMY_REFLECT(LevelParams, "LevelParams", t) {
    t.Field("levelNum", &LevelParams::levelNum);
    t.Field("noOfObjsInLevel", &LevelParams::noOfObjsInLevel);
    t.Field("noOfCamerasInLevel", &LevelParams::noOfCamerasInLevel);
    t.Field("roomPrefab", &LevelParams::roomPrefab);
    t.Field("cutScenes", &LevelParams::cutScenes);
    t.Field("playableDirector", &LevelParams::playableDirector);
    t.Field("objects", &LevelParams::objects);
}

}  // namespace game
