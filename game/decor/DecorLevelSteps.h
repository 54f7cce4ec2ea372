#pragma once
// Steps that both decor controllers take on their level records (LevelParams
// for GameStateManager, LevelParamaters for LevelManager): the camera switch,
// the cut-scene objects, the list panels and the variation models, and the
// two placement taps (a marker, then one of its list's variations), and the
// layout kept from the last visit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLookup.h"
#include "game/core/Util.h"
#include "game/decor/RoomLayout.h"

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
// showRemaining (each controller labels the count its own way). True when this
// choice took the count to 0: a room reopened furnished (the count already at 0)
// only swaps its pieces.
template <class Level, class ShowRemaining>
bool PlaceVariation(Level& level, int objIndex, int variationIndex, int& remaining, ShowRemaining&& showRemaining) {
    auto& object = level.objects.at(static_cast<std::size_t>(objIndex));
    auto& model = object.VariationPrefabs.at(static_cast<std::size_t>(variationIndex));
    HideVariationModels(level, objIndex);
    const bool wasLeft = remaining > 0;
    if (!object.isPlaced) {
        --remaining;
        showRemaining();
    }
    object.isPlaced = true;
    model->SetActive(true);
    object.clickableSprite->SetActive(false);
    return wasLeft && remaining <= 0;
}

// The pieces kept from the last visit stand again, their markers hidden, and only
// the empty spots count. A stored index beyond the spot's variations (content
// changed since) leaves that spot empty.
template <class Level>
void RestoreLayout(Level& level, int levelIndex, int& remaining) {
    for (std::size_t o = 0; o < level.objects.size(); ++o) {
        const int v = room_layout::PlacedVariation(levelIndex, static_cast<int>(o));
        if (v < 0 || static_cast<std::size_t>(v) >= level.objects[o].VariationPrefabs.size()) continue;
        PlaceVariation(level, static_cast<int>(o), v, remaining, [] {});
    }
}

inline constexpr const char* kRewardPaidBefore = "Reward collected before";

// The completion coins (levelNum × 200), paid the first time the room is finished
// only; `rewardText`, where the scene has one, says which it was.
inline void PayRewardOnce(int levelNum, int levelIndex, const engine::Ref<engine::Text>& rewardText) {
    const std::int64_t coins = static_cast<std::int64_t>(levelNum) * Util::kDecorCoinsPerLevelNum;
    const bool paidBefore = room_layout::RewardPaid(levelIndex);
    if (!paidBefore) {
        Util::AddCoins(coins);
        room_layout::StoreRewardPaid(levelIndex);
    }
    Util::SetCoins(Util::coinsAmount);
    if (engine::Text* text = rewardText.TryGet()) {
        text->SetText(paidBefore ? kRewardPaidBefore : "+" + std::to_string(coins) + " coins");
    }
}

}  // namespace game::decor_steps
