#pragma once
// GameStateManager: the controller of a decor level scene, on the object tagged
// "GameStateManager" (which also carries the audio source for its one-shots).
// Sets the level up on the first frame, opens the variation list of a tapped
// marker, places the chosen model and counts the decor objects still without a
// first choice. When none is left it plays the closing cut-scene; once the
// timeline stops it pays the level's coins, opens the next decor level, shows
// the completion panel and, 0.5 s later, raises OnLevelComplete. Also carries
// the level's pause, restart, next-level and main-menu operations. Every choice
// is stored, so the room reopens as it was left; its coins are paid once.
#include <string>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "game/decor/LevelParams.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class GameStateManager : public engine::Component {
public:
    static constexpr int kLastDecorLevel = 7;
    static constexpr float kCompletionEventDelay = 0.5f;

    engine::Ref<engine::GameObject> gameCompletePanel;
    engine::Ref<engine::GameObject> gamePausePanel;
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::GameObject> renderCamera;
    engine::Ref<engine::Text> remainingItems;
    engine::Ref<engine::Text> coinsAmountText;
    engine::Ref<engine::AudioSource> mainBGMusicAS;
    engine::AudioClipRef achivementSound;
    engine::AudioClipRef buttonClickSound;
    engine::SceneEvent OnLevelComplete;
    LevelParams level;
    engine::Ref<engine::Text> rewardText;  // optional: the completion card's coins line
    // The room's choices are stored and stand again on the next visit. Off for a room
    // played under another room's index (the tutorial), whose choices are not that room's.
    bool keepsLayout = false;

    void Start() override;
    void Update() override;

    void OnSpriteClick(int index);
    void OnUIListOptionClick(int variationIndex);
    void DisableAllUILists();
    void DisableAllUIListsOptionVariationPrefab(int ObjIndex);
    void ActivateRoom();
    void UpdateUI();
    void LevelComplete();
    void PlayEndCutScene();
    void Pause();
    void UnPause();
    void EnableCanvas(engine::GameObject* panel);
    void DisableCanvas(engine::GameObject* panel);
    void Restart();
    // Empties the room's stored layout (a restart asked for and confirmed); the reward stays paid.
    void ClearLayout();
    void LoadMainLevel();
    void Next();
    void RewardCoins();
    void ShowRewardedAds();
    void GoogleAnalytic(const std::string& Msg);

private:
    friend struct GameStateManagerFields;
    engine::Routine GameComplete();
    void PayCompletion();
    void PlaySound(const engine::AudioClipRef& clip);

    int currentActiveLevel = 0;
    int remainingObjsInLevel = 0;
    int currentSelectedObjectIndex = 0;
    bool cutSceneStarted = false;  // the completion runs once per scene
    bool completionPaid = false;   // coins, the next room and the card: by the routine or the back key
};

}  // namespace game
