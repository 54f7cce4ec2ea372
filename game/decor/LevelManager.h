#pragma once
// LevelManager: the decor controller for scenes that leave pausing, leaving
// and the completion screen to their own bindings and to GameManagerTemp. It
// runs the same placement game as GameStateManager on LevelParamaters, shows
// the remaining count with a caption, and ends with the closing cut-scene and
// the coin award only: no panel, no level status, no event of its own. Like
// GameStateManager it keeps the layout and pays the coins once.
#include <string>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "game/decor/LevelParamaters.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class GameManagerTemp;

class LevelManager : public engine::Component {
public:
    static constexpr const char* kRemainingCaption = "ITEMS REMAINING : ";
    static constexpr float kCompletionDelay = 0.5f;

    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::GameObject> renderCamera;
    engine::Ref<engine::Text> remainingItems;
    engine::Ref<engine::Text> coinsAmountText;
    engine::Ref<engine::AudioSource> mainBGMusicAS;
    engine::AudioClipRef achivementSound;
    engine::AudioClipRef buttonClickSound;
    engine::SceneEvent OnInit;
    LevelParamaters level;
    engine::Ref<engine::Text> rewardText;  // optional: the completion card's coins line
    // The room's choices are stored and stand again on the next visit. Off for a room
    // played under another room's index (the tutorial), whose choices are not that room's.
    bool keepsLayout = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnSpriteClick(int index);
    void OnUIListOptionClick(int variationIndex);
    void LevelComplete();
    void PlayEndCutScene();
    void UpdateUI();
    // Empties the stored layout before a restart the player confirmed; the reward stays paid.
    void ClearLayout();
    void RewardCoins();
    void DisableAllUILists();
    void DisableAllUIListsOptionVariationPrefab(int ObjIndex);
    void ActivateRoom();

private:
    friend struct LevelManagerFields;
    engine::Routine WaitForTimeLineFinish();
    void PayCompletion();
    void PlaySound(const engine::AudioClipRef& clip);
    void ShowRemaining();

    int currentActiveLevel = 0;
    int remainingObjsInLevel = 0;
    int currentSelectedObjectIndex = 0;
    engine::Ref<GameManagerTemp> _gameManagerTemp;
    bool cutSceneStarted = false;  // the coins are paid once per scene
    bool completionPaid = false;   // by the routine or the back key
};

}  // namespace game
