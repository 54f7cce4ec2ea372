/*
 * Registers the two configuration records used by LevelManager with the reflection system, each
 * member under its own name.
 */
#include "game/decor/LevelParamaters.h"

#include "engine/core/Reflection.h"

namespace game {

// Differs from the registration of ObjectParams by `fieldMarker` alone; the other members match it
// in name.
ROOMY_REFLECT(ObjectParamaters, "ObjectParamaters", t) {
    t.Field("isPlaced", &ObjectParamaters::isPlaced);
    t.Field("fieldMarker", &ObjectParamaters::fieldMarker);
    t.Field("clickableSprite", &ObjectParamaters::clickableSprite);
    t.Field("UIList", &ObjectParamaters::UIList);
    t.Field("VariationPrefabs", &ObjectParamaters::VariationPrefabs);
}

// `objects` holds the records registered above, so one level entry contains its whole list of
// decor objects.
ROOMY_REFLECT(LevelParamaters, "LevelParamaters", t) {
    t.Field("levelNum", &LevelParamaters::levelNum);
    t.Field("noOfObjsInLevel", &LevelParamaters::noOfObjsInLevel);
    t.Field("noOfCamerasInLevel", &LevelParamaters::noOfCamerasInLevel);
    t.Field("roomPrefab", &LevelParamaters::roomPrefab);
    t.Field("cutScenes", &LevelParamaters::cutScenes);
    t.Field("playableDirector", &LevelParamaters::playableDirector);
    t.Field("objects", &LevelParamaters::objects);
}

}  // namespace game
