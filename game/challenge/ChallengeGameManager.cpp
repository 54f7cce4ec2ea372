/*
 * Runs one play of a challenge level, from setup to the win or loss panel. Update turns the global
 * flags countCorrect and countMiss into counts, while the Timer routine takes timeLeft down; a
 * landing and the end of the clock both start CheckForGameOver, which settles on Win or Lose. The
 * flag `called` means a result is showing: it stops the clock, blocks pausing and keeps a second
 * result from being given. BuyMoreTime clears it to reopen a lost level with its counts kept.
 */
#include "game/challenge/ChallengeGameManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalFlags.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/Util.h"
#include "game/core/SceneNames.h"

namespace game {
namespace {

// Scripts report attempts through the same flags as the play object.
const bool kRequestsRegistered = [] {
    // The lambda runs during static initialization, so both names are registered before a scene
    // starts; the bool is there only to make it run.
    engine::RegisterGlobalVariable("countCorrect", &ChallengeGameManager::countCorrect);
    engine::RegisterGlobalVariable("countMiss", &ChallengeGameManager::countMiss);
    return true;
}();

}  // namespace

const levelParams& ChallengeGameManager::Level() const {
    // Throws when the index is outside levelSettings, so an empty list fails at the first use in
    // Start.
    return levelSettings.at(static_cast<std::size_t>(currentActiveLevel));
}

void ChallengeGameManager::Start() {
    // The flags are global and outlive the scene: one left set by the last play would count as an
    // attempt in this one.
    countCorrect = false;
    countMiss = false;
    audioSource = GetComponent<engine::AudioSource>();
    gameOverCanvas->SetActive(false);
    gameCompletedCanvas->SetActive(false);
    // Must come before the first Level() call, since Level() looks up the settings by this index.
    currentActiveLevel = Util::GetCurrentlyActiveLevelIndex(static_cast<int>(levelSettings.size()));
    engine::Log::Info("Currently Active Level : " + std::to_string(currentActiveLevel));
    engine::Log::Info("Currently Active Level Challenges : " + std::to_string(Level().noOfChallenges));
    currentlyCompletedNoOfChallenges = 0;
    // levelNum counts from 0, so level 0 is shown as "1".
    const std::string shownNumber = std::to_string(Level().levelNum + 1);
    gameOverLevelNumText->SetText(shownNumber);
    gameCompletedLevelNumText->SetText(shownNumber);
    SetTicksAtStart(Level().noOfChallenges);
    timeLeft = Level().levelTime;
    bottle->sprite = bottleSprites.at(static_cast<std::size_t>(Level().levelBottle));
    BG->sprite = BgSprites.at(static_cast<std::size_t>(Level().levelBG));
    UpdateTimerUI();
    // Timer waits before it counts, so the full levelTime stays on screen for the first second.
    StartRoutine(Timer());
    Util::coinsAmount = Util::GetCoins();
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
    if (engine::GameObject* panel = pausePanel.TryGet()) panel->SetActive(false);
    if (engine::GameObject* panel = celebrationPanel.TryGet()) panel->SetActive(false);
    if (engine::GameObject* next = nextButton.TryGet()) {
        // Hidden on the last level: with 10 levels, index 9 gives 10 < 10, which is false.
        next->SetActive(currentActiveLevel + 1 < static_cast<int>(levelSettings.size()));
    }
    ShowStreak();
}

void ChallengeGameManager::ShowStreak() {
    if (engine::GameObject* box = streakBox.TryGet()) box->SetActive(Level().isContinous);
    engine::Text* label = streakText.TryGet();
    if (!label) return;
    label->SetText("In a row: " + std::to_string(currentlyCompletedNoOfChallenges) + " / " +
                   std::to_string(Level().noOfChallenges));
}

void ChallengeGameManager::Update() {
    // A flag holds one attempt, however often it is set before this runs. The landing is counted
    // before the miss, so on an in-a-row level with both set the count ends at 0.
    if (countCorrect) {
        CountCorrect();
        countCorrect = false;
    }
    if (countMiss) {
        CountMiss();
        countMiss = false;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // Away from play (paused, or the result shown) the back key leaves; in play it pauses.
        if (paused || called) LevelSelect();
        else Pause();
    } else if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
        if (paused) Resume();
        else Pause();
    }
}

void ChallengeGameManager::Pause() {
    // Refused once a result is up, so the panels of a finished level never show over a stopped
    // time scale.
    if (called || paused) return;
    paused = true;
    engine::Time::timeScale = 0.0f;
    if (engine::GameObject* panel = pausePanel.TryGet()) panel->SetActive(true);
}

void ChallengeGameManager::Resume() {
    if (!paused) return;
    paused = false;
    engine::Time::timeScale = 1.0f;
    if (engine::GameObject* panel = pausePanel.TryGet()) panel->SetActive(false);
}

void ChallengeGameManager::OnDestroy() {
    // Catches a paused scene that goes away by some other route. LevelSelect, RestartLevel and
    // Next have already cleared `paused` through Leave, so this then does nothing.
    if (paused) Leave();
}

// The time scale outlives the scene: every way out of a paused level restores it.
void ChallengeGameManager::Leave() {
    paused = false;
    engine::Time::timeScale = 1.0f;
}

void ChallengeGameManager::SetTicksAtStart(int noOfTicks) {
    // The row has places 0 to 2, and those beyond the count are hidden: 2 hides the last, 1 hides
    // the last two. Any other number leaves the row as it is.
    if (noOfTicks == 2) {
        ticksUI.at(2)->gameObject().SetActive(false);
    } else if (noOfTicks == 1) {
        ticksUI.at(1)->gameObject().SetActive(false);
        ticksUI.at(2)->gameObject().SetActive(false);
    }
}

// Counts down once a second and ends below zero, not at it. With levelTime 30, the 30th tick shows
// 0 and the 31st makes timeLeft -1 and starts the final check, so the player gets the whole second
// in which "0" is shown.
engine::Routine ChallengeGameManager::Timer() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        if (called) co_return;  // the result is shown: the clock stops where it was
        timeLeft -= 1;
        UpdateTimerUI();
        if (timeLeft < 0) {
            StartRoutine(CheckForGameOver());
            co_return;
        }
    }
}

// Hides the -1 that marks a finished clock.
void ChallengeGameManager::UpdateTimerUI() { timerText->SetText(timeLeft < 0 ? "0" : std::to_string(timeLeft)); }

// The one place the challenge pays coins.
void ChallengeGameManager::AddCoins(int amount) {
    Util::AddCoins(amount);  // saturates at the 32-bit limits
    Util::SetCoins(Util::coinsAmount);
}

void ChallengeGameManager::CountCorrect() {
    // The count stops at 3 and the pay with it: a landing at 2 makes it 3 and pays, the next pays
    // nothing. flipsLanded below goes on counting.
    if (currentlyCompletedNoOfChallenges <= 2) {
        ++currentlyCompletedNoOfChallenges;
        AddCoins(Util::kChallengeCoins);
    }
    ++flipsLanded;
    // Kept apart from the running count, which CountMiss sets to 0, so that Lose can still show
    // the best run.
    bestStreak = std::max(bestStreak, currentlyCompletedNoOfChallenges);
    // Comes after AddCoins because it also rewrites the coin label from the balance.
    UpdateTicksUI(currentlyCompletedNoOfChallenges, false);
    ShowStreak();
    StartRoutine(CheckForGameOver());
}

void ChallengeGameManager::CountMiss() {
    // Where landings need not be in a row, a miss costs nothing.
    if (!Level().isContinous) return;
    currentlyCompletedNoOfChallenges = 0;
    UpdateTicksUI(0, true);
    ShowStreak();
}

void ChallengeGameManager::ShowMark(int place, bool shown) {
    // The mark is the first child of its tick place, so that child must stay first in the scene;
    // the place itself stays visible.
    ticksUI.at(static_cast<std::size_t>(place))->transform().GetChild(0).gameObject().SetActive(shown);
}

void ChallengeGameManager::UpdateTicksUI(int currentNoOfCompletedChallenges, bool discardAll) {
    // `discardAll` works only together with a count of 0; with a higher count the marks are only
    // ever added.
    if (currentNoOfCompletedChallenges == 0 && discardAll) {
        for (int i = 0; i < Level().noOfChallenges; ++i) ShowMark(i, false);
    }
    if (currentNoOfCompletedChallenges >= 1 && currentNoOfCompletedChallenges <= kTickPlaces) {
        // Lights the places from the first up to the count: 2 lights places 0 and 1.
        for (int i = 0; i < currentNoOfCompletedChallenges; ++i) ShowMark(i, true);
    }
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
}

// Started after each landing and when the clock ends. It wins at once if the count is met, ends if
// there is still time to play, and otherwise waits for the last toss before it decides.
engine::Routine ChallengeGameManager::CheckForGameOver() {
    // -1 is where Timer stops, so a landing that completes the count just after the clock ran out
    // still wins.
    if (timeLeft >= -1 && currentlyCompletedNoOfChallenges == Level().noOfChallenges) {
        if (!called) Win();
        co_return;
    }
    if (timeLeft >= 0) co_return;
    // The time ran out short of the count: judge once the last attempt has settled.
    for (;;) {
        while (!Util::isGrounded) co_await engine::WaitFrames{2};
        // A bottle back on the table may still be rocking. This second gives it time to come to
        // rest and be reported, and the count is read only afterwards, so a last toss that stands
        // can turn the loss into a win.
        co_await engine::WaitForSeconds{1.0f};
        engine::Log::Info("Currently Completed no of Challenges : " +
                          std::to_string(currentlyCompletedNoOfChallenges));
        engine::Log::Info("Current Level Challenges : " + std::to_string(Level().noOfChallenges));
        if (currentlyCompletedNoOfChallenges == Level().noOfChallenges) {
            if (!called) Win();
            engine::Log::Info("you have won");
            co_return;
        }
        if (!called) {
            Lose();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void ChallengeGameManager::Win() {
    // Must run before the result is shown: it restores the time scale and hides the pause panel,
    // and does nothing if play was not paused.
    Resume();
    gameCompletedCanvas->SetActive(true);
    PlayAudio(successSound);
    called = true;
    // The stored rating is the best so far: a slower win keeps the stars already earned.
    const int before = std::clamp(Util::GetLevelRating(currentActiveLevel), 0, 3);
    // Bought time wins the level but earns one star at most: stars are not for sale.
    const int rating = boughtTime ? std::min(CalculateRating(timeLeft), 1) : CalculateRating(timeLeft);
    // Only stars above the old best are paid. From 1 star to a rating of 3, best is 3 and two new
    // stars pay; from 3 stars to a rating of 2, best stays 3 and nothing is paid.
    const int best = std::max(before, rating);
    Util::SetLevelRating(currentActiveLevel, best);
    const int lastLevel = static_cast<int>(levelSettings.size()) - 1;
    // Unlocks only forwards: winning level 2 again when level 5 is already open leaves 5 in place,
    // and the last level has no next one to open.
    if (Util::GetNextActiveLevelIndex() <= currentActiveLevel && currentActiveLevel < lastLevel) {
        Util::SetNextActiveLevel(currentActiveLevel + 1);
    }
    const int newStars = best - before;
    if (newStars > 0) {
        AddCoins(newStars * starBonusCoins);
        coinsAmountText->SetText(std::to_string(Util::coinsAmount));
    }
    if (engine::Text* bonus = bonusText.TryGet()) {
        bonus->SetText(newStars > 0 ? "+" + std::to_string(newStars * starBonusCoins) + " coins for " +
                                          std::to_string(newStars) + (newStars == 1 ? " new star" : " new stars")
                                    : std::string("Well flipped!"));
    }
    if (currentActiveLevel == lastLevel) {
        if (engine::GameObject* party = celebrationPanel.TryGet()) party->SetActive(true);
    }
}

void ChallengeGameManager::Lose() {
    Resume();
    called = true;
    gameOverCanvas->SetActive(true);
    PlayAudio(failSound);
    // A loss takes nothing away: a level rated before keeps its stars.
    Util::SetLevelRating(currentActiveLevel, Util::GetLevelRating(currentActiveLevel));
    if (engine::Text* flips = gameOverFlipsText.TryGet()) {
        const int needed = Level().noOfChallenges;
        // An in-a-row level shows its best run, since the current one may have just been reset by
        // a miss; other levels show the total landed.
        flips->SetText(Level().isContinous
                           ? "Best run: " + std::to_string(bestStreak) + " of " + std::to_string(needed) + " in a row"
                           : "Flips landed: " + std::to_string(flipsLanded) + " of " + std::to_string(needed));
    }
}

// Works from the member timeLeft and ignores its argument. Throws for a level whose levelTime is
// zero or less.
int ChallengeGameManager::CalculateRating(int /*remTime*/) {
    // A level without time is bad content; dividing by it would end the process.
    if (Level().levelTime <= 0) {
        throw std::domain_error("levelTime of level " + std::to_string(currentActiveLevel) + " is not positive");
    }
    // In 64 bits: times 100, a levelTime near the int's limit would overflow.
    const std::int64_t percent = static_cast<std::int64_t>(timeLeft) * 100 / Level().levelTime;
    engine::Log::Info(" Time Left percentage : " + std::to_string(percent));
    // The division drops the fraction. With levelTime 30, 4 seconds left give 13 percent and one
    // star, 5 give 16 and two, 15 give 50 and three. A win at 0 or -1 gives no star.
    if (percent <= 0) return 0;
    if (percent < 15) return 1;
    if (percent < 50) return 2;
    if (percent <= 100) return 3;
    return 0;
}

void ChallengeGameManager::PlayAudio(const engine::AudioClipRef& soundToPlay) {
    audioSource->PlayOneShot(soundToPlay);
}

void ChallengeGameManager::LevelSelect() {
    Leave();
    Util::LoadLevel(scenes::kLevelSelect1);
}

void ChallengeGameManager::RestartLevel() {
    Leave();
    Util::ReloadLevel();
}

void ChallengeGameManager::BuyMoreTime() {
    // Only a lost level, once its panel is up: a won one has nothing to play on for.
    if (!called || !gameOverCanvas->activeSelf()) return;
    if (Util::coinsAmount < moreTimeCoins) {
        Util::NotEnoughCoins();
        return;
    }
    AddCoins(-moreTimeCoins);
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
    // Without this the new Timer would end at its first tick and Pause would be refused. Landings
    // so far still count towards the level.
    called = false;
    // Never cleared here again, so for the rest of this play even a rating of 3 is cut to 1.
    boughtTime = true;
    gameOverCanvas->SetActive(false);
    timeLeft = moreTimeSeconds;
    UpdateTimerUI();
    // The earlier Timer ended when it took timeLeft below zero, which a loss requires, so only
    // this one counts down.
    StartRoutine(Timer());
}

void ChallengeGameManager::Next() {
    if (currentActiveLevel + 1 >= static_cast<int>(levelSettings.size())) {
        LevelSelect();
        return;
    }
    Leave();
    // Stored before the reload, because the Start that follows asks for the active level index.
    Util::SetCurrentlyActiveLevelIndex(currentActiveLevel + 1);
    Util::ReloadLevel();
}

struct ChallengeGameManagerFields {
    static void Register(engine::TypeBuilder<ChallengeGameManager>& t) {
        using M = ChallengeGameManager;
        t.Field("levelSettings", &M::levelSettings);
        t.Field("BgSprites", &M::BgSprites);
        t.Field("bottleSprites", &M::bottleSprites);
        t.Field("bottle", &M::bottle);
        t.Field("BG", &M::BG);
        t.Field("gameOverCanvas", &M::gameOverCanvas);
        t.Field("gameCompletedCanvas", &M::gameCompletedCanvas);
        t.Field("ticksUI", &M::ticksUI);
        t.Field("timerText", &M::timerText);
        t.Field("successSound", &M::successSound);
        t.Field("failSound", &M::failSound);
        t.Field("gameOverLevelNumText", &M::gameOverLevelNumText);
        t.Field("gameCompletedLevelNumText", &M::gameCompletedLevelNumText);
        t.Field("coinsAmountText", &M::coinsAmountText);
        t.Field("pausePanel", &M::pausePanel);
        t.Field("streakText", &M::streakText);
        t.Field("streakBox", &M::streakBox);
        t.Field("gameOverFlipsText", &M::gameOverFlipsText);
        t.Field("bonusText", &M::bonusText);
        t.Field("nextButton", &M::nextButton);
        t.Field("celebrationPanel", &M::celebrationPanel);
        t.Field("starBonusCoins", &M::starBonusCoins);
        t.Field("moreTimeCoins", &M::moreTimeCoins);
        t.Field("moreTimeSeconds", &M::moreTimeSeconds);
        // From here on come the values that Start and play set while the level runs; the fields
        // above are the level's content and scene references.
        t.State("currentActiveLevel", &M::currentActiveLevel);
        t.State("currentlyCompletedNoOfChallenges", &M::currentlyCompletedNoOfChallenges);
        t.State("timeLeft", &M::timeLeft);
        t.State("audioSource", &M::audioSource);
        t.State("called", &M::called);
        t.State("paused", &M::paused);
        t.State("flipsLanded", &M::flipsLanded);
        t.State("bestStreak", &M::bestStreak);
        t.State("boughtTime", &M::boughtTime);
        t.Method("CountCorrect", &M::CountCorrect);
        t.Method("CountMiss", &M::CountMiss);
        t.Method("UpdateTimerUI", &M::UpdateTimerUI);
        t.Method("LevelSelect", &M::LevelSelect);
        t.Method("RestartLevel", &M::RestartLevel);
        t.Method("Pause", &M::Pause);
        t.Method("Resume", &M::Resume);
        t.Method("Next", &M::Next);
        t.Method("BuyMoreTime", &M::BuyMoreTime);
        t.Method("CalculateRating", &M::CalculateRating);
    }
};

ROOMY_REFLECT(ChallengeGameManager, "ChallengeGameManager", t) { ChallengeGameManagerFields::Register(t); }

}  // namespace game
