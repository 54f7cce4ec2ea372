#pragma once
// Steps that both decor controllers take on their level records (LevelParams
// for GameStateManager, LevelParamaters for LevelManager): the camera switch,
// the cut-scene objects, the list panels and the variation models.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/decor/SceneLookup.h"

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

}  // namespace game::decor_steps
