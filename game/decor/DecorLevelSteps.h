#pragma once
// Steps that both decor controllers take on their level records (LevelParams
// for GameStateManager, LevelParamaters for LevelManager): the camera switch,
// the cut-scene objects, the list panels and the variation models, and the
// two placement taps (a marker, then one of its list's variations).
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/SceneLookup.h"
#include "game/core/Util.h"

namespace game::decor_steps {

// The player's camera live, the cut-scene camera off.
inline void UsePlayerCamera(const engine::Ref<engine::GameObject>& mainCamera,
                            const engine::Ref<engine::GameObject>& renderCamera) {
    mainCamera->SetActive(true);
    RequireComponent<engine::Camera>(*mainCamera).SetEnabled(true);
    RequireComponent<engine::Camera>(*renderCamera).SetEnabled(false);
    renderCamera->SetActive(false);
}

inline void UseCutSceneCamera(const engine::Ref<engine::GameObject>& mainCamera,
                              const engine::Ref<engine::GameObject>& renderCamera) {
    RequireComponent<engine::Camera>(*mainCamera).SetEnabled(false);
    mainCamera->SetActive(false);
    RequireComponent<engine::Camera>(*renderCamera).SetEnabled(true);
    renderCamera->SetActive(true);
}

template <class Level>
void SetCutSceneShown(const Level& level, bool shown) {
    level.cutScenes->SetActive(shown);
    level.playableDirector->gameObject().SetActive(shown);
}

template <class Level>
void HideAllLists(const Level& level) {
    for (const auto& object : level.objects) object.UIList->SetActive(false);
}

// The closing cut-scene begins: lists away, the cut-scene camera and objects
// shown, the timeline playing.
template <class Level>
void BeginCutScene(const Level& level, const engine::Ref<engine::GameObject>& mainCamera,
                   const engine::Ref<engine::GameObject>& renderCamera) {
    HideAllLists(level);
    UseCutSceneCamera(mainCamera, renderCamera);
    SetCutSceneShown(level, true);
    level.playableDirector->Play();
}

template <class Level>
void HideVariationModels(const Level& level, int objIndex) {
    for (const auto& model : level.objects.at(static_cast<std::size_t>(objIndex)).VariationPrefabs) {
        model->SetActive(false);
    }
}

// A marker tapped: only its object's list open, and that object is the one the
// next choice places.
template <class Level>
void SelectObject(const Level& level, int objIndex, int& selectedObjIndex) {
    HideAllLists(level);
    selectedObjIndex = objIndex;
    Util::currentSelectedObjectIndex = objIndex;
    level.objects.at(static_cast<std::size_t>(objIndex)).UIList->SetActive(true);
}

// A variation chosen for the selected object: only that model shown, the marker
// gone. The object's first placement lowers `remaining` and then calls
// showRemaining (each controller labels the count its own way). True once no
// object is left to place, on every later choice as well.
template <class Level, class ShowRemaining>
bool PlaceVariation(Level& level, int objIndex, int variationIndex, int& remaining, ShowRemaining&& showRemaining) {
    auto& object = level.objects.at(static_cast<std::size_t>(objIndex));
    HideVariationModels(level, objIndex);
    if (!object.isPlaced) {
        --remaining;
        showRemaining();
    }
    object.isPlaced = true;
    object.VariationPrefabs.at(static_cast<std::size_t>(variationIndex))->SetActive(true);
    object.clickableSprite->SetActive(false);
    return remaining <= 0;
}

}  // namespace game::decor_steps
