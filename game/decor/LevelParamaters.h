#pragma once
// The configuration of a decor level run by LevelManager: the fields of
// LevelParams, with decor objects that also name a field marker.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"

namespace game {

struct ObjectParamaters {
    bool isPlaced = false;
    engine::Ref<engine::GameObject> fieldMarker;  // carried in the configuration only
    engine::Ref<engine::GameObject> clickableSprite;
    engine::Ref<engine::GameObject> UIList;
    std::vector<engine::Ref<engine::GameObject>> VariationPrefabs;
};

struct LevelParamaters {
    int levelNum = 0;
    int noOfObjsInLevel = 0;
    int noOfCamerasInLevel = 0;
    engine::Ref<engine::GameObject> roomPrefab;
    engine::Ref<engine::GameObject> cutScenes;
    engine::Ref<engine::PlayableDirector> playableDirector;
    std::vector<ObjectParamaters> objects;
};

}  // namespace game
