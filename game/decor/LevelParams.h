#pragma once
// The configuration of a decor level run by GameStateManager: the level's
// numbers, room, closing cut-scene and its decor objects. Plain records filled
// by the scene; the object index is the position in `objects`, the variation
// index the position in `VariationPrefabs`.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"

namespace game {

struct ObjectParams {
    bool isPlaced = false;  // set by the first choice, never cleared while the scene lives
    engine::Ref<engine::GameObject> clickableSprite;  // the marker at the empty spot
    engine::Ref<engine::GameObject> UIList;           // the variation list panel
    std::vector<engine::Ref<engine::GameObject>> VariationPrefabs;  // inactive models in the room
};

struct LevelParams {
    int levelNum = 0;            // shown in the screen report; 200 coins per unit at completion
    int noOfObjsInLevel = 0;     // first choices needed to complete
    int noOfCamerasInLevel = 0;  // carried in the configuration only
    engine::Ref<engine::GameObject> roomPrefab;
    engine::Ref<engine::GameObject> cutScenes;
    engine::Ref<engine::PlayableDirector> playableDirector;
    std::vector<ObjectParams> objects;
};

}  // namespace game
