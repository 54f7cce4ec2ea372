#include "game/challenge/ChallengeGameManager.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalFlags.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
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
    engine::RegisterGlobalVariable("countCorrect", &ChallengeGameManager::countCorrect);
    engine::RegisterGlobalVariable("countMiss", &ChallengeGameManager::countMiss);
    return true;
}();

}  // namespace

const levelParams& ChallengeGameManager::Level() const {
    return levelSettings.at(static_cast<std::size_t>(currentActiveLevel));
}

void ChallengeGameManager::Start() {
    countCorrect = false;
    countMiss = false;
    audioSource = GetComponent<engine::AudioSource>();
    gameOverCanvas->SetActive(false);
    gameCompletedCanvas->SetActive(false);
    currentActiveLevel = Util::GetCurrentlyActiveLevelIndex(static_cast<int>(levelSettings.size()));
    engine::Log::Info("Currently Active Level : " + std::to_string(currentActiveLevel));
    engine::Log::Info("Currently Active Level Challenges : " + std::to_string(Level().noOfChallenges));
    currentlyCompletedNoOfChallenges = 0;
    const std::string shownNumber = std::to_string(Level().levelNum + 1);
    gameOverLevelNumText->SetText(shownNumber);
    gameCompletedLevelNumText->SetText(shownNumber);
    SetTicksAtStart(Level().noOfChallenges);
    timeLeft = Level().levelTime;
    bottle->sprite = bottleSprites.at(static_cast<std::size_t>(Level().levelBottle));
    BG->sprite = BgSprites.at(static_cast<std::size_t>(Level().levelBG));
    UpdateTimerUI();
    StartRoutine(Timer());
    Util::coinsAmount = Util::GetCoins();
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
}

void ChallengeGameManager::Update() {
    if (countCorrect) {
        CountCorrect();
        countCorrect = false;
    }
    if (countMiss) {
        CountMiss();
        countMiss = false;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Util::LoadLevel(scenes::kLevelSelect1);
}

void ChallengeGameManager::SetTicksAtStart(int noOfTicks) {
    if (noOfTicks == 2) {
        ticksUI.at(2)->gameObject().SetActive(false);
    } else if (noOfTicks == 1) {
        ticksUI.at(1)->gameObject().SetActive(false);
        ticksUI.at(2)->gameObject().SetActive(false);
    }
}

engine::Routine ChallengeGameManager::Timer() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        timeLeft -= 1;
        UpdateTimerUI();
        if (timeLeft < 0) {
            StartRoutine(CheckForGameOver());
            co_return;
        }
    }
}

void ChallengeGameManager::UpdateTimerUI() { timerText->SetText(timeLeft < 0 ? "0" : std::to_string(timeLeft)); }

// The one place the challenge pays coins.
void ChallengeGameManager::AddCoins(int amount) {
    Util::AddCoins(amount);  // saturates at the 32-bit limits
    Util::SetCoins(Util::coinsAmount);
}

void ChallengeGameManager::CountCorrect() {
    if (currentlyCompletedNoOfChallenges <= 2) {
        ++currentlyCompletedNoOfChallenges;
        AddCoins(Util::kChallengeCoins);
    }
    UpdateTicksUI(currentlyCompletedNoOfChallenges, false);
    StartRoutine(CheckForGameOver());
}

void ChallengeGameManager::CountMiss() {
    if (!Level().isContinous) return;
    currentlyCompletedNoOfChallenges = 0;
    UpdateTicksUI(0, true);
}

void ChallengeGameManager::ShowMark(int place, bool shown) {
    ticksUI.at(static_cast<std::size_t>(place))->transform().GetChild(0).gameObject().SetActive(shown);
}

void ChallengeGameManager::UpdateTicksUI(int currentNoOfCompletedChallenges, bool discardAll) {
    if (currentNoOfCompletedChallenges == 0 && discardAll) {
        for (int i = 0; i < Level().noOfChallenges; ++i) ShowMark(i, false);
    }
    if (currentNoOfCompletedChallenges >= 1 && currentNoOfCompletedChallenges <= kTickPlaces) {
        for (int i = 0; i < currentNoOfCompletedChallenges; ++i) ShowMark(i, true);
    }
    coinsAmountText->SetText(std::to_string(Util::coinsAmount));
}

engine::Routine ChallengeGameManager::CheckForGameOver() {
    if (timeLeft >= -1 && currentlyCompletedNoOfChallenges == Level().noOfChallenges) {
        if (!called) Win();
        co_return;
    }
    if (timeLeft >= 0) co_return;
    // The time ran out short of the count: judge once the last attempt has settled.
    for (;;) {
        while (!Util::isGrounded) co_await engine::WaitFrames{2};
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
    gameCompletedCanvas->SetActive(true);
    PlayAudio(successSound);
    called = true;
    Util::SetLevelRating(currentActiveLevel, CalculateRating(timeLeft));
    const int lastLevel = static_cast<int>(levelSettings.size()) - 1;
    if (Util::GetNextActiveLevelIndex() <= currentActiveLevel && currentActiveLevel < lastLevel) {
        Util::SetNextActiveLevel(currentActiveLevel + 1);
    }
}

void ChallengeGameManager::Lose() {
    called = true;
    gameOverCanvas->SetActive(true);
    PlayAudio(failSound);
    Util::SetLevelRating(currentActiveLevel, 0);
}

int ChallengeGameManager::CalculateRating(int /*remTime*/) {
    // A level without time is bad content; dividing by it would end the process.
    if (Level().levelTime <= 0) {
        throw std::domain_error("levelTime of level " + std::to_string(currentActiveLevel) + " is not positive");
    }
    const int percent = (timeLeft * 100) / Level().levelTime;
    engine::Log::Info(" Time Left percentage : " + std::to_string(percent));
    if (percent <= 0) return 0;
    if (percent < 15) return 1;
    if (percent < 50) return 2;
    if (percent <= 100) return 3;
    return 0;
}

void ChallengeGameManager::PlayAudio(const engine::AudioClipRef& soundToPlay) {
    audioSource->PlayOneShot(soundToPlay);
}

void ChallengeGameManager::LevelSelect() { Util::LoadLevel(scenes::kLevelSelect1); }

void ChallengeGameManager::RestartLevel() { Util::ReloadLevel(); }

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
        t.State("currentActiveLevel", &M::currentActiveLevel);
        t.State("currentlyCompletedNoOfChallenges", &M::currentlyCompletedNoOfChallenges);
        t.State("timeLeft", &M::timeLeft);
        t.State("audioSource", &M::audioSource);
        t.State("called", &M::called);
        t.Method("CountCorrect", &M::CountCorrect);
        t.Method("CountMiss", &M::CountMiss);
        t.Method("UpdateTimerUI", &M::UpdateTimerUI);
        t.Method("LevelSelect", &M::LevelSelect);
        t.Method("RestartLevel", &M::RestartLevel);
        t.Method("CalculateRating", &M::CalculateRating);
    }
};

ROOMY_REFLECT(ChallengeGameManager, "ChallengeGameManager", t) { ChallengeGameManagerFields::Register(t); }

}  // namespace game
