/*
 * Drives a furnishing level that shares its surroundings with a GameManagerTemp companion. Start
 * finds the companion, prepares the room and announces the level through it; clicks then select an
 * object and place a variation until PlaceVariation reports that nothing is left. PlayEndCutScene
 * starts the closing shot, and WaitForTimeLineFinish or the back key pays for it, guarded by
 * completionPaid. The decor_steps helpers change the `level` record and the counters held here,
 * and OnDestroy hides the companion's canvas.
 */
#include "game/decor/LevelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/decor/DecorLevelSteps.h"
#include "game/decor/GameManagerTemp.h"
#include "game/decor/RoomLayout.h"
#include "game/core/SceneLookup.h"
#include "game/core/SceneNames.h"

namespace game {

// Listeners cannot rely on the level index, the remaining count or the companion here, because
// Start is what sets them.
void LevelManager::OnEnable() { OnInit.Invoke(); }

void LevelManager::Start() {
    // An object tagged without the companion leaves the reference empty; the
    // set-up then ends at ForcedStart, as it would on any empty reference.
    _gameManagerTemp = RequireTagged("GameManagerTemp").GetComponent<GameManagerTemp>();
    decor_steps::UsePlayerCamera(mainCamera, renderCamera);
    // The key for the stored layout, read before anything is restored or stored. It is not
    // level.levelNum; the reward call takes both.
    currentActiveLevel = Util::GetCurrentlyActiveLevelIndex(Util::kStudioLevelIndex + 1);
    decor_steps::SetCutSceneShown(level, false);
    ActivateRoom();
    // The configured number is the starting point, and RestoreLayout later works on this same
    // counter, so the order must stay.
    remainingObjsInLevel = level.noOfObjsInLevel;
    ShowRemaining();
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
    DisableAllUILists();
    // Raises OnNewLevelLoad once the room, count and coins are in place but before stored choices
    // return, so its listeners meet the full count even in a room furnished earlier.
    _gameManagerTemp->ForcedStart();
    // Last: a piece the scene cannot stand again cuts short the restoring, not the set-up.
    if (keepsLayout) {
        decor_steps::RestoreLayout(level, currentActiveLevel, remainingObjsInLevel);
        ShowRemaining();
    }
}

void LevelManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) Util::DeleteAllPrefs(true);
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // Pressed during the closing shot (to skip it, likely): the finished room is still paid.
        if (cutSceneStarted) PayCompletion();
        Util::LoadLevel(scenes::kMainMenu);
    }
}

// The companion and its canvas outlive the level, but the level's controls must not
// stay on screen over the next scene, where their targets are gone.
void LevelManager::OnDestroy() {
    // TryGet, because the reference is empty if Start never ran or found no companion, and the
    // companion may have been destroyed before this level.
    if (GameManagerTemp* companion = _gameManagerTemp.TryGet()) companion->HideCanvas();
}

// With five objects left the line reads "ITEMS REMAINING : 5". Start, the restoring and each
// placement share it, so the caption stays the same.
void LevelManager::ShowRemaining() {
    remainingItems->SetText(kRemainingCaption + std::to_string(remainingObjsInLevel));
}

void LevelManager::OnSpriteClick(int index) {
    decor_steps::SelectObject(level, index, currentSelectedObjectIndex);
    PlaySound(buttonClickSound);
}

// Works on the object last chosen through OnSpriteClick, index 0 if none was. ShowRemaining is
// handed over as a callback, so the helper decides when the text is refreshed.
void LevelManager::OnUIListOptionClick(int variationIndex) {
    const bool allPlaced = decor_steps::PlaceVariation(level, currentSelectedObjectIndex, variationIndex,
                                                       remainingObjsInLevel, [this] { ShowRemaining(); });
    // Comes before the closing shot starts, so the last choice is in the stored layout too.
    if (keepsLayout) room_layout::StorePlaced(currentActiveLevel, currentSelectedObjectIndex, variationIndex);
    PlaySound(buttonClickSound);
    // The scene's own bindings keep its panels: only the cut-scene starts here.
    if (allPlaced) PlayEndCutScene();
}

// An entry for scene bindings that does not check the remaining count: calling it ends the level
// even with objects unplaced.
void LevelManager::LevelComplete() { PlayEndCutScene(); }

void LevelManager::PlayEndCutScene() {
    // Scene bindings may call LevelComplete as well as the last choice; one payment.
    if (cutSceneStarted) return;
    cutSceneStarted = true;
    decor_steps::BeginCutScene(level, mainCamera, renderCamera);
    // The routine starts after BeginCutScene, since it takes a timeline that is not playing as
    // finished and would pay at once.
    StartRoutine(WaitForTimeLineFinish());
}

// Checks the timeline once a frame. When the back key has already paid, the routine ends without
// doing anything more.
engine::Routine LevelManager::WaitForTimeLineFinish() {
    while (level.playableDirector->isPlaying()) co_await engine::NextFrame{};
    if (!completionPaid) {
        PayCompletion();
        co_await engine::WaitForSeconds{kCompletionDelay};
    }
}

void LevelManager::PayCompletion() {
    if (completionPaid) return;
    // Raised first, so that the routine and the back key cannot both get past the check above.
    completionPaid = true;
    decor_steps::PayRewardOnce(level.levelNum, currentActiveLevel, rewardText);
    // Has to come after the reward to show the new total. Unlike GameStateManager, nothing here
    // unlocks the next room or opens a panel.
    UpdateUI();
    mainBGMusicAS->Stop();
    PlaySound(achivementSound);
}

// Clears the stored choices only; the room on screen and the counters keep their state until the
// scene is loaded again.
void LevelManager::ClearLayout() { room_layout::Clear(currentActiveLevel, level.objects.size()); }

void LevelManager::UpdateUI() { coinsAmountText->SetText(std::to_string(Util::coinsAmount)); }

// The total passed to SetCoins is read after AddCoins, so the order of the two matters.
void LevelManager::RewardCoins() {
    Util::AddCoins(Util::kRewardedVideoCoins);
    Util::SetCoins(Util::coinsAmount);
    UpdateUI();
}

void LevelManager::DisableAllUILists() { decor_steps::HideAllLists(level); }

void LevelManager::DisableAllUIListsOptionVariationPrefab(int ObjIndex) {
    decor_steps::HideVariationModels(level, ObjIndex);
}

void LevelManager::ActivateRoom() { level.roomPrefab->SetActive(true); }

// Plays on this object's own audio source, which is why stopping mainBGMusicAS at completion does
// not silence the closing sound.
void LevelManager::PlaySound(const engine::AudioClipRef& clip) {
    RequireComponent<engine::AudioSource>(gameObject()).PlayOneShot(clip);
}

// Friendship with LevelManager gives access to the private state registered below. The routine,
// PayCompletion, PlaySound and ShowRemaining are left out, so bindings cannot reach them by name.
// A new member that scenes must fill or call needs its own entry here.
struct LevelManagerFields {
    static void Register(engine::TypeBuilder<LevelManager>& t) {
        t.Field("mainCamera", &LevelManager::mainCamera);
        t.Field("renderCamera", &LevelManager::renderCamera);
        t.Field("remainingItems", &LevelManager::remainingItems);
        t.Field("coinsAmountText", &LevelManager::coinsAmountText);
        t.Field("mainBGMusicAS", &LevelManager::mainBGMusicAS);
        t.Field("achivementSound", &LevelManager::achivementSound);
        t.Field("buttonClickSound", &LevelManager::buttonClickSound);
        t.Field("OnInit", &LevelManager::OnInit);
        t.Field("level", &LevelManager::level);
        t.Field("rewardText", &LevelManager::rewardText);
        t.Field("keepsLayout", &LevelManager::keepsLayout);
        t.State("currentActiveLevel", &LevelManager::currentActiveLevel);
        t.State("remainingObjsInLevel", &LevelManager::remainingObjsInLevel);
        t.State("currentSelectedObjectIndex", &LevelManager::currentSelectedObjectIndex);
        t.State("_gameManagerTemp", &LevelManager::_gameManagerTemp);
        t.State("cutSceneStarted", &LevelManager::cutSceneStarted);
        t.State("completionPaid", &LevelManager::completionPaid);
        t.Method("OnSpriteClick", &LevelManager::OnSpriteClick);
        t.Method("OnUIListOptionClick", &LevelManager::OnUIListOptionClick);
        t.Method("LevelComplete", &LevelManager::LevelComplete);
        t.Method("PlayEndCutScene", &LevelManager::PlayEndCutScene);
        t.Method("UpdateUI", &LevelManager::UpdateUI);
        t.Method("ClearLayout", &LevelManager::ClearLayout);
        t.Method("RewardCoins", &LevelManager::RewardCoins);
        t.Method("DisableAllUILists", &LevelManager::DisableAllUILists);
        t.Method("DisableAllUIListsOptionVariationPrefab", &LevelManager::DisableAllUIListsOptionVariationPrefab);
        t.Method("ActivateRoom", &LevelManager::ActivateRoom);
    }
};

ROOMY_REFLECT(LevelManager, "LevelManager", t) { LevelManagerFields::Register(t); }

}  // namespace game
