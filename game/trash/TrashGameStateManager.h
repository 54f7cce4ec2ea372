#pragma once
// TrashGameStateManager: the controller of the trash scene, on the object
// tagged "TrashGameStateManager" (which also carries the audio source for the
// pick sound). The scene holds all six trash levels; the first frame opens the
// one the menu stored (its first where the stored index is another mode's).
// Counts the picks the pickables report: trash items bring out bags, and once
// the last bag is out the bags remain, with any loose item not yet picked;
// loose items count down on their own. Completion pays 200 coins, opens the next
// trash level, shows the tidy room (a sweep of the player's view, where the
// scene gives one), then the completion panel and, 0.5 s later, raises
// OnLevelComplete.
#include <string>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "game/trash/FirstPersonRig.h"
#include "game/trash/PickFeedback.h"
#include "game/trash/TrashLevelsParams.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class TrashGameStateManager : public engine::Component {
public:
    static constexpr int kLastTrashLevel = 5;
    static constexpr float kCompletionEventDelay = 0.5f;
    static constexpr const char* kCaptionToPick = "To pick";
    static constexpr const char* kCaptionBags = "Bags left";
    static constexpr const char* kCaptionBagsAndItems = "Bags & items";
    static constexpr const char* kPlusOne = "+1";
    static constexpr const char* kBagFull = "Bag full!";

    engine::Ref<engine::GameObject> gameCompletePanel;
    engine::Ref<engine::GameObject> gamePausePanel;
    engine::Ref<engine::GameObject> mainPanel;
    engine::AudioClipRef objectPickedSound;
    engine::Ref<engine::Text> remainingItems;
    engine::Ref<engine::Text> coinsAmountText;
    engine::Ref<engine::GameObject> BagsIns;
    engine::Ref<engine::Text> remainingCaption;  // optional: the counter's label
    // Optional: before the completion panel the rig shows the tidy room for this long.
    engine::Ref<FirstPersonRig> playerRig;
    float closingSweepSeconds = 0.0f;
    engine::Ref<PickFeedback> pickFeedback;  // optional: the "+1" and the bag meter
    engine::SceneEvent OnLevelComplete;
    std::vector<TrashLevelsParams> trashLevels;

    void Start() override;
    void Update() override;

    void OnObjectPicked();
    void OnBagPicked();
    void OnFurniturePicked();

    void Pause();
    void UnPause();
    void EnableCanvas(engine::GameObject* panel);
    void DisableCanvas(engine::GameObject* panel);
    void Restart();
    void LoadMainLevel();
    void Next();
    void RewardCoins();
    void UpdateUI();
    void ShowRewardedAds();
    void GoogleAnalytic(const std::string& Msg);

    // What is left to pick, as the counter shows it.
    int remaining() const { return remainingObjsInLevel; }

private:
    friend struct TrashGameStateManagerFields;
    const TrashLevelsParams& CurrentLevel() const;
    void ActivateRoom();
    void DisableAllObjects();
    void LevelComplete();
    engine::Routine GameComplete();
    void ShowRemaining();
    void PlayPickSound();
    void ShowPick(const char* label, bool intoBag) const;
    void ShowBagFill() const;
    void AddCoins(int amount);

    int currentActiveLevel = 0;
    int remainingObjsInLevel = 0;
    int noOfObjsPerBag = 0;
    int objsIncrementor = 0;
    int trashBagIndexIncrementor = 0;
    bool allBagsActive = false;
    int noOfTotalBags = 0;
    int looseItemsLeft = 0;  // loose items not yet picked, as the record's numbers tell
    bool levelCompleted = false;
};

}  // namespace game
