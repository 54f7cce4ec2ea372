/*
 * Runs a furnishing level from its first frame to the payout. Start prepares the room and the
 * counters; OnSpriteClick then selects an object and OnUIListOptionClick places a variation for
 * it. The choice that leaves nothing to place leads through LevelComplete and PlayEndCutScene to
 * the GameComplete routine. The decor_steps helpers do the work on the shared `level` record,
 * while room_layout stores choices under currentActiveLevel. Both the routine and the back key can
 * reach PayCompletion, so completionPaid lets only the first of them pay.
 */
#include "game/decor/GameStateManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/ui/Text.h"
#include "game/ads/AddsCalling.h"
#include "game/core/Util.h"
#include "game/decor/DecorLevelSteps.h"
#include "game/decor/RoomLayout.h"
#include "game/decor/RoomPicture.h"
#include "game/core/SceneLookup.h"
#include "game/core/SceneNames.h"

namespace game {

void GameStateManager::Start() {
    // The time scale is global and Pause leaves it at 0; neither Restart nor LoadMainLevel sets it
    // back. Without this call a level reloaded from the pause panel could start frozen.
    UnPause();
    decor_steps::UsePlayerCamera(mainCamera, renderCamera);
    // This index keys the stored layout and decides which room opens next. It is separate from
    // level.levelNum, which names the screen report and the room's picture; the reward takes both.
    currentActiveLevel = Util::GetCurrentlyActiveLevelIndex(Util::kStudioLevelIndex + 1);
    decor_steps::SetCutSceneShown(level, false);
    gameCompletePanel->SetActive(false);
    ActivateRoom();
    // Counts from the configured number, not from objects.size(), so a level may complete with
    // markers left over. It must be set before RestoreLayout, which works on this same counter.
    remainingObjsInLevel = level.noOfObjsInLevel;
    engine::Log::Info(std::to_string(remainingObjsInLevel));
    DisableAllUILists();
    remainingItems->SetText(std::to_string(remainingObjsInLevel));
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
    GoogleAnalytic("Decor Level : " + std::to_string(level.levelNum));
    // Last: a piece the scene cannot stand again cuts short the restoring, not the set-up.
    if (keepsLayout) {
        decor_steps::RestoreLayout(level, currentActiveLevel, remainingObjsInLevel);
        // Written a second time because the text set above still shows the full count from before
        // the stored choices came back.
        remainingItems->SetText(std::to_string(remainingObjsInLevel));
    }
}

void GameStateManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) Util::DeleteAllPrefs(true);
    // Leaving by the back key keeps the menu's return flags as they are. Pressed during
    // the closing shot (to skip it, likely), it must not take the finished room's pay away.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // Paid before the load is requested, since the routine waiting on the timeline may not get
        // another frame in this scene. If the routine has paid already, PayCompletion returns at
        // its flag.
        if (cutSceneStarted) PayCompletion();
        Util::LoadLevel(scenes::kMainMenu);
    }
}

void GameStateManager::OnSpriteClick(int index) {
    decor_steps::SelectObject(level, index, currentSelectedObjectIndex);
    PlaySound(buttonClickSound);
}

// Applies to the object last chosen through OnSpriteClick, index 0 if none was. The callback lets
// PlaceVariation refresh the count on screen, and its result tells whether the whole level is
// furnished.
void GameStateManager::OnUIListOptionClick(int variationIndex) {
    const bool allPlaced =
        decor_steps::PlaceVariation(level, currentSelectedObjectIndex, variationIndex, remainingObjsInLevel,
                                    [this] { remainingItems->SetText(std::to_string(remainingObjsInLevel)); });
    // Stored before the completion check, so the choice that finishes the room is kept as well.
    if (keepsLayout) room_layout::StorePlaced(currentActiveLevel, currentSelectedObjectIndex, variationIndex);
    PlaySound(buttonClickSound);
    // The main panel goes too: this controller owns it.
    if (allPlaced) LevelComplete();
}

void GameStateManager::DisableAllUILists() { decor_steps::HideAllLists(level); }

void GameStateManager::DisableAllUIListsOptionVariationPrefab(int ObjIndex) {
    decor_steps::HideVariationModels(level, ObjIndex);
}

void GameStateManager::ActivateRoom() { level.roomPrefab->SetActive(true); }

void GameStateManager::UpdateUI() { coinsAmountText->SetText(std::to_string(Util::coinsAmount)); }

// Does not look at the remaining count: a scene binding that calls it ends the level at once.
// Calling PlayEndCutScene directly instead would leave the main panel on screen.
void GameStateManager::LevelComplete() {
    mainPanel->SetActive(false);
    PlayEndCutScene();
}

void GameStateManager::PlayEndCutScene() {
    // A marker left standing (fewer objects to place than configured) or a scene
    // binding could otherwise pay the level a second time.
    if (cutSceneStarted) return;
    cutSceneStarted = true;
    decor_steps::BeginCutScene(level, mainCamera, renderCamera);
    StartRoutine(GameComplete());
}

// Polls the timeline once a frame, then pays. If the back key paid first, the routine ends without
// raising OnLevelComplete; the event follows only a payment made here, after
// kCompletionEventDelay.
engine::Routine GameStateManager::GameComplete() {
    while (level.playableDirector->isPlaying()) co_await engine::NextFrame{};
    if (!completionPaid) {
        PayCompletion();
        co_await engine::WaitForSeconds{kCompletionEventDelay};
        OnLevelComplete.Invoke();
    }
}

void GameStateManager::PayCompletion() {
    if (completionPaid) return;
    // Set before the work, so a second call cannot enter even if a later step fails.
    completionPaid = true;
    // The closing shot's last view, for the room's tile in the menu.
    if (auto* camera = renderCamera ? renderCamera->GetComponent<engine::Camera>() : nullptr) {
        SaveRoomPicture(*camera, level.levelNum);
    }
    // A room furnished again after a restart plays its closing shot, but its coins were paid.
    decor_steps::PayRewardOnce(level.levelNum, currentActiveLevel, rewardText);
    // Must follow the reward, as it shows the total from Util::coinsAmount.
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
    gameCompletePanel->SetActive(true);
    // Finishing index 6 opens 7; finishing 7, the last, opens nothing.
    if (currentActiveLevel < kLastDecorLevel) {
        const int next = currentActiveLevel + 1;
        // The old status has to be read before the next line overwrites it. Otherwise the room
        // would already count as unlocked and would not be recorded as newly opened; replaying a
        // finished level records nothing.
        if (Util::GetLevelStatus(Util::kDecorMode, next) != Util::kLevelUnlocked) room_layout::StoreNewlyOpened(next);
        Util::SetLevelStatus(Util::kDecorMode, next, Util::kLevelUnlocked);
    }
    mainBGMusicAS->Stop();
    PlaySound(achivementSound);
}

void GameStateManager::Pause() {
    engine::Time::timeScale = 0.0f;
    gamePausePanel->SetActive(true);
}

void GameStateManager::UnPause() {
    engine::Time::timeScale = 1.0f;
    gamePausePanel->SetActive(false);
}

// The raw pointer from the binding is wrapped in a Ref so that an empty argument is handled like
// any other empty reference.
void GameStateManager::EnableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(true);
}

void GameStateManager::DisableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(false);
}

void GameStateManager::Restart() { Util::ReloadLevel(); }

// Touches only the stored choices: the models standing in the room and the running counters stay
// until the scene loads again. The object count tells Clear how many entries the room has.
void GameStateManager::ClearLayout() { room_layout::Clear(currentActiveLevel, level.objects.size()); }

void GameStateManager::LoadMainLevel() {
    // The menu reads its return flags after the load, so they are set first. Next sets the
    // opposite value here and also marks the return as coming from a decor level.
    Util::isComingFromMain = true;
    Util::LoadLevel(scenes::kMainMenu);
}

void GameStateManager::Next() {
    if (currentActiveLevel == kLastDecorLevel) {
        // After the last decor level one of the first six plays again. Its own room
        // loads: this one reloaded under another index would read and sell that
        // room's variations, showing the ones bought here locked again.
        currentActiveLevel = static_cast<int>(Util::GetRandomNumber(0.0f, 6.0f));
        Util::SetCurrentlyActiveLevelIndex(currentActiveLevel);
        // Indices start at 0 but room scene names at 1: a draw of 3.7 is cut to index 3 and loads
        // the room with suffix 4. The index is stored beforehand because the new scene's Start
        // reads it.
        Util::LoadLevel(scenes::kRoomPrefix + std::to_string(currentActiveLevel + 1));
        return;
    }
    Util::isComingFromMain = false;
    Util::isComingFromDecor = true;
    Util::LoadLevel(scenes::kMainMenu);
}

// SetCoins receives the total as it stands after AddCoins, so the two calls cannot be swapped.
// ShowRewardedAds does not call this itself.
void GameStateManager::RewardCoins() {
    Util::AddCoins(Util::kRewardedVideoCoins);
    Util::SetCoins(Util::coinsAmount);
    UpdateUI();
}

void GameStateManager::ShowRewardedAds() { AddsCalling::Show_Rewarded_Ads(); }

// Swallows every exception, because Start calls it before restoring the layout and a failed report
// must not stop the set-up.
void GameStateManager::GoogleAnalytic(const std::string& Msg) {
    try {
        engine::Log::Info(Msg);
        engine::GoogleAnalytics::instance->LogScreen(Msg);
    } catch (...) {
        engine::Log::Info("Analytics Error");
    }
}

// Uses the audio source on this object rather than mainBGMusicAS, so the closing sound still plays
// after the music has been stopped.
void GameStateManager::PlaySound(const engine::AudioClipRef& clip) {
    RequireComponent<engine::AudioSource>(gameObject()).PlayOneShot(clip);
}

// A friend of the controller, so it can take pointers to private members. Scene-filled members are
// registered as Field and running values as State. The quoted names have to stay as the scene data
// spells them, including "achivementSound".
struct GameStateManagerFields {
    static void Register(engine::TypeBuilder<GameStateManager>& t) {
        t.Field("gameCompletePanel", &GameStateManager::gameCompletePanel);
        t.Field("gamePausePanel", &GameStateManager::gamePausePanel);
        t.Field("mainPanel", &GameStateManager::mainPanel);
        t.Field("mainCamera", &GameStateManager::mainCamera);
        t.Field("renderCamera", &GameStateManager::renderCamera);
        t.Field("remainingItems", &GameStateManager::remainingItems);
        t.Field("coinsAmountText", &GameStateManager::coinsAmountText);
        t.Field("mainBGMusicAS", &GameStateManager::mainBGMusicAS);
        t.Field("achivementSound", &GameStateManager::achivementSound);
        t.Field("buttonClickSound", &GameStateManager::buttonClickSound);
        t.Field("OnLevelComplete", &GameStateManager::OnLevelComplete);
        t.Field("level", &GameStateManager::level);
        t.Field("rewardText", &GameStateManager::rewardText);
        t.Field("keepsLayout", &GameStateManager::keepsLayout);
        t.State("currentActiveLevel", &GameStateManager::currentActiveLevel);
        t.State("remainingObjsInLevel", &GameStateManager::remainingObjsInLevel);
        t.State("currentSelectedObjectIndex", &GameStateManager::currentSelectedObjectIndex);
        t.State("cutSceneStarted", &GameStateManager::cutSceneStarted);
        t.State("completionPaid", &GameStateManager::completionPaid);
        t.Method("OnSpriteClick", &GameStateManager::OnSpriteClick);
        t.Method("OnUIListOptionClick", &GameStateManager::OnUIListOptionClick);
        t.Method("DisableAllUILists", &GameStateManager::DisableAllUILists);
        t.Method("DisableAllUIListsOptionVariationPrefab", &GameStateManager::DisableAllUIListsOptionVariationPrefab);
        t.Method("ActivateRoom", &GameStateManager::ActivateRoom);
        t.Method("UpdateUI", &GameStateManager::UpdateUI);
        t.Method("LevelComplete", &GameStateManager::LevelComplete);
        t.Method("PlayEndCutScene", &GameStateManager::PlayEndCutScene);
        t.Method("Pause", &GameStateManager::Pause);
        t.Method("UnPause", &GameStateManager::UnPause);
        t.Method("EnableCanvas", &GameStateManager::EnableCanvas);
        t.Method("DisableCanvas", &GameStateManager::DisableCanvas);
        t.Method("Restart", &GameStateManager::Restart);
        t.Method("ClearLayout", &GameStateManager::ClearLayout);
        t.Method("LoadMainLevel", &GameStateManager::LoadMainLevel);
        t.Method("Next", &GameStateManager::Next);
        t.Method("RewardCoins", &GameStateManager::RewardCoins);
        t.Method("ShowRewardedAds", &GameStateManager::ShowRewardedAds);
        t.Method("GoogleAnalytic", &GameStateManager::GoogleAnalytic);
    }
};

ROOMY_REFLECT(GameStateManager, "GameStateManager", t) { GameStateManagerFields::Register(t); }

}  // namespace game
