/*
 * Runs a trash level from its first count to its reward. Start copies the level's numbers into
 * counters, and the three pick handlers move them: trash fills bags, the last bag out turns the
 * level over to picking bags, and loose items count in both phases. When nothing is left,
 * LevelComplete starts a routine that pays, unlocks, sweeps the view and shows the completion
 * card. The counters depend on one another, so a change to one handler has to keep the end tests
 * in the other two true.
 */
#include "game/trash/TrashGameStateManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/ui/Text.h"
#include "game/ads/AddsCalling.h"
#include "game/core/Util.h"
#include "game/core/SceneLookup.h"
#include "game/core/SceneNames.h"
#include "game/trash/PickableBag.h"

namespace game {

void TrashGameStateManager::Start() {
    // timeScale is static and Restart does not reset it, so a level reloaded from a pause is set
    // running again here.
    UnPause();
    // Has to be set before ActivateRoom and CurrentLevel, which index trashLevels with it.
    currentActiveLevel = Util::GetCurrentlyActiveLevelIndex(static_cast<int>(trashLevels.size()));
    gameCompletePanel->SetActive(false);
    ActivateRoom();
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
    objsIncrementor = 0;
    const TrashLevelsParams& level = CurrentLevel();
    level.InsPanel->SetActive(true);
    // With 14 objects, 4 per bag and 3 bags, the bags account for 12 and looseItemsLeft becomes 2.
    // With 10 objects the difference is -2 and is held at 0.
    remainingObjsInLevel = level.noOfObjectsToComplete;
    noOfObjsPerBag = level.noOfObjectsPerBag;
    noOfTotalBags = static_cast<int>(level.trashBags.size());
    // What the bags do not account for is loose items, which stay to be picked after the bags
    // are out (a bag comes out on every item when none is set per bag).
    looseItemsLeft = std::max(0, level.noOfObjectsToComplete - std::max(1, noOfObjsPerBag) * noOfTotalBags);
    ShowRemaining();
    ShowBagFill();
    GoogleAnalytic("Renovate Level : " + std::to_string(level.levelNum));
}

void TrashGameStateManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) Util::DeleteAllPrefs(true);
    // Leaving by the back key keeps the menu's return flags as they are.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Util::LoadLevel(scenes::kMainMenu);
}

// Counts one piece of trash. With 4 per bag, picks 1 to 3 only raise the counter, while the 4th
// brings out the next bag and starts the count again from 0.
void TrashGameStateManager::OnObjectPicked() {
    --remainingObjsInLevel;
    ShowRemaining();
    ++objsIncrementor;
    // The label is chosen before the block below resets the counter, or a full bag would never be
    // announced.
    ShowPick(objsIncrementor >= noOfObjsPerBag ? kBagFull : kPlusOne, true);
    if (objsIncrementor >= noOfObjsPerBag) {
        objsIncrementor = 0;
        const TrashLevelsParams& level = CurrentLevel();
        const int bags = static_cast<int>(level.trashBags.size());
        level.trashBags.at(static_cast<std::size_t>(trashBagIndexIncrementor))->SetActive(true);
        ++trashBagIndexIncrementor;
        if (trashBagIndexIncrementor >= bags) {
            // Stays on the last bag, so the index remains valid for at() if another piece of trash
            // is reported.
            trashBagIndexIncrementor = bags - 1;
            // Set before ShowRemaining and ShowBagFill run below, as both read it to pick the
            // caption and to hide the meter.
            allBagsActive = true;
            engine::Log::Info("All bags Active");
            DisableAllObjects();
            // Goes over every bag, not just the newest, because CanPickNow turns down a bag whose
            // isPickable is false.
            for (const auto& bag : level.trashBags) {
                bag->SetActive(true);
                RequireComponent<engine::BoxCollider>(*bag).SetEnabled(true);
                RequireComponent<PickableBag>(*bag).isPickable = true;
            }
            // Loose items still lying there are counted with the bags: the level needs both.
            remainingObjsInLevel = bags + looseItemsLeft;
            // Shown a second time because the count has changed meaning: in the 14-object level it
            // reads 2 after the 12th piece of trash, then 3 bags + 2 loose items = 5.
            ShowRemaining();
            BagsIns->SetActive(true);
        }
    }
    // Runs after the reset above, so the meter drops back to empty when a bag has come out.
    ShowBagFill();
    PlayPickSound();
}

// Ends the level only if no loose item is left. Otherwise the last loose pick ends it in
// OnFurniturePicked.
void TrashGameStateManager::OnBagPicked() {
    --noOfTotalBags;
    --remainingObjsInLevel;
    ShowRemaining();
    ShowPick(kPlusOne, false);
    if (noOfTotalBags <= 0 && looseItemsLeft <= 0) LevelComplete();
}

// Loose items can be picked before the bags are out, so both counters drop: looseItemsLeft then
// adds the right number when the total is rebuilt for the bag phase.
void TrashGameStateManager::OnFurniturePicked() {
    --remainingObjsInLevel;
    --looseItemsLeft;
    ShowRemaining();
    ShowPick(kPlusOne, false);
    PlayPickSound();
    // The bag test holds the level open while bags are still to be picked. A level without bags
    // starts with noOfTotalBags at 0, so there the remaining count alone decides.
    if (remainingObjsInLevel == 0 && noOfTotalBags <= 0) {
        LevelComplete();
        // Later picks must never complete the level again; the label keeps its 0.
        remainingObjsInLevel = -1;
    }
}

// at() throws std::out_of_range if the level index does not fit the list.
const TrashLevelsParams& TrashGameStateManager::CurrentLevel() const {
    return trashLevels.at(static_cast<std::size_t>(currentActiveLevel));
}

void TrashGameStateManager::ActivateRoom() { CurrentLevel().roomPrefab->SetActive(true); }

void TrashGameStateManager::DisableAllObjects() {
    for (const auto& item : CurrentLevel().levelObjects) item->SetActive(false);
}

void TrashGameStateManager::LevelComplete() {
    // In a level that mixes bags and loose items both counters can end it; it pays once.
    if (levelCompleted) return;
    levelCompleted = true;
    mainPanel->SetActive(false);
    StartRoutine(GameComplete());
}

engine::Routine TrashGameStateManager::GameComplete() {
    AddCoins(Util::kTrashLevelCoins);
    if (currentActiveLevel < kLastTrashLevel) {
        // The index of the level just played plus one: finishing index 2 unlocks index 3.
        Util::SetLevelStatus(Util::kTrashMode, currentActiveLevel + 1, Util::kLevelUnlocked);
    } else {
        Util::SetLastLevelFinished(Util::kTrashMode);  // its tile's tick: it opens no next level
    }
    // Paid and opened first: leaving during the sweep keeps both.
    if (FirstPersonRig* rig = playerRig.TryGet(); rig && closingSweepSeconds > 0.0f) {
        // Holds the card back until the sweep has had its time. Without a rig, or with a time of 0
        // or less, the card shows at once.
        rig->Sweep(closingSweepSeconds);
        co_await engine::WaitForSeconds{closingSweepSeconds};
    }
    // TidyRating waits for this panel to be active in the hierarchy before it gives its stars, so
    // the rating appears with the card and ahead of the event below.
    gameCompletePanel->SetActive(true);
    co_await engine::WaitForSeconds{kCompletionEventDelay};
    OnLevelComplete.Invoke();
}

void TrashGameStateManager::Pause() {
    // Stops whatever counts in scaled time until UnPause sets it back to 1.
    engine::Time::timeScale = 0.0f;
    gamePausePanel->SetActive(true);
}

void TrashGameStateManager::UnPause() {
    engine::Time::timeScale = 1.0f;
    gamePausePanel->SetActive(false);
}

void TrashGameStateManager::EnableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(true);
}

void TrashGameStateManager::DisableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(false);
}

void TrashGameStateManager::Restart() { Util::ReloadLevel(); }

void TrashGameStateManager::LoadMainLevel() {
    Util::isComingFromMain = true;
    Util::LoadLevel(scenes::kMainMenu);
}

void TrashGameStateManager::Next() {
    // Clears both return flags before the load, where LoadMainLevel sets the first and leaves the
    // second alone.
    Util::isComingFromMain = false;
    Util::isComingFromDecor = false;
    Util::LoadLevel(scenes::kMainMenu);
}

// Goes through AddCoins, so the reward is stored and shown like any other.
void TrashGameStateManager::RewardCoins() { AddCoins(Util::kRewardedVideoCoins); }

void TrashGameStateManager::UpdateUI() { coinsAmountText->SetText(std::to_string(Util::coinsAmount)); }

void TrashGameStateManager::ShowRewardedAds() { AddsCalling::Show_Rewarded_Ads(); }

// A failure in logging or analytics ends here as a log line, so it cannot break off Start, which
// calls this last.
void TrashGameStateManager::GoogleAnalytic(const std::string& Msg) {
    try {
        engine::Log::Info(Msg);
        engine::GoogleAnalytics::instance->LogScreen(Msg);
    } catch (...) {
        engine::Log::Info("Analytics Error");
    }
}

// The one place the balance changes: stored at once, then shown.
void TrashGameStateManager::AddCoins(int amount) {
    Util::AddCoins(amount);  // saturates at the 32-bit limits
    // Stores the new balance, not the amount added, so it has to follow Util::AddCoins.
    Util::SetCoins(Util::coinsAmount);
    UpdateUI();
}

void TrashGameStateManager::ShowRemaining() {
    remainingItems->SetText(std::to_string(remainingObjsInLevel));
    // Once the bags are out the counter holds them (and any loose item left), not trash.
    if (engine::Text* caption = remainingCaption.TryGet()) {
        // A level that never brings out its last bag keeps the first caption throughout.
        caption->SetText(!allBagsActive ? kCaptionToPick : looseItemsLeft > 0 ? kCaptionBagsAndItems : kCaptionBags);
    }
}

void TrashGameStateManager::ShowPick(const char* label, bool intoBag) const {
    if (PickFeedback* feedback = pickFeedback.TryGet()) feedback->ShowPick(label, intoBag);
}

// The meter fills towards the next bag; it goes once the last bag is out (or in a level without bags).
void TrashGameStateManager::ShowBagFill() const {
    PickFeedback* feedback = pickFeedback.TryGet();
    if (!feedback) return;
    const bool bagsToFill = noOfObjsPerBag > 0 && !CurrentLevel().trashBags.empty() && !allBagsActive;
    // With 3 of 4 pieces picked the meter stands at 0.75. The lower bound of 1 avoids a division
    // by zero when no number per bag is set.
    feedback->ShowBagFill(static_cast<float>(objsIncrementor) / static_cast<float>(std::max(1, noOfObjsPerBag)),
                          bagsToFill);
}

void TrashGameStateManager::PlayPickSound() {
    RequireComponent<engine::AudioSource>(gameObject()).PlayOneShot(objectPickedSound);
}

// The State entries change as the level runs, while the Field entries are references and settings
// that the code above reads but never reassigns.
struct TrashGameStateManagerFields {
    static void Register(engine::TypeBuilder<TrashGameStateManager>& t) {
        using T = TrashGameStateManager;
        t.Field("gameCompletePanel", &T::gameCompletePanel);
        t.Field("gamePausePanel", &T::gamePausePanel);
        t.Field("mainPanel", &T::mainPanel);
        t.Field("objectPickedSound", &T::objectPickedSound);
        t.Field("remainingItems", &T::remainingItems);
        t.Field("coinsAmountText", &T::coinsAmountText);
        t.Field("BagsIns", &T::BagsIns);
        t.Field("remainingCaption", &T::remainingCaption);
        t.Field("playerRig", &T::playerRig);
        t.Field("closingSweepSeconds", &T::closingSweepSeconds);
        t.Field("pickFeedback", &T::pickFeedback);
        t.Field("OnLevelComplete", &T::OnLevelComplete);
        t.Field("trashLevels", &T::trashLevels);
        t.State("currentActiveLevel", &T::currentActiveLevel);
        t.State("remainingObjsInLevel", &T::remainingObjsInLevel);
        t.State("noOfObjsPerBag", &T::noOfObjsPerBag);
        t.State("objsIncrementor", &T::objsIncrementor);
        t.State("trashBagIndexIncrementor", &T::trashBagIndexIncrementor);
        t.State("allBagsActive", &T::allBagsActive);
        t.State("noOfTotalBags", &T::noOfTotalBags);
        t.State("looseItemsLeft", &T::looseItemsLeft);
        t.State("levelCompleted", &T::levelCompleted);
        t.Method("OnObjectPicked", &T::OnObjectPicked);
        t.Method("OnBagPicked", &T::OnBagPicked);
        t.Method("OnFurniturePicked", &T::OnFurniturePicked);
        t.Method("Pause", &T::Pause);
        t.Method("UnPause", &T::UnPause);
        t.Method("EnableCanvas", &T::EnableCanvas);
        t.Method("DisableCanvas", &T::DisableCanvas);
        t.Method("Restart", &T::Restart);
        t.Method("LoadMainLevel", &T::LoadMainLevel);
        t.Method("Next", &T::Next);
        t.Method("RewardCoins", &T::RewardCoins);
        t.Method("UpdateUI", &T::UpdateUI);
        t.Method("ShowRewardedAds", &T::ShowRewardedAds);
        t.Method("GoogleAnalytic", &T::GoogleAnalytic);
    }
};

ROOMY_REFLECT(TrashGameStateManager, "TrashGameStateManager", t) { TrashGameStateManagerFields::Register(t); }

}  // namespace game
