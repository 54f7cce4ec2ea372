#pragma once
// ChallengeGameManager: the controller of a challenge level. It does not judge
// attempts: whoever plays reports each completed challenge and each miss
// through the two request flags (or the public calls), and sets
// Util::isGrounded once the play object rests, so that a level whose time ran
// out is judged only after its last attempt has settled. Owns the countdown,
// the tick row, the coin label, the two end panels, the pause card and the
// level's rating, which only ever improves: each star a level gains pays a
// bonus, and coins buy a lost level more time. The countdown stops behind a result and while paused (Escape or P;
// Escape on the pause card leaves for the level list).
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/challenge/levelParams.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class ChallengeGameManager : public engine::Component {
public:
    static constexpr int kTickPlaces = 3;

    // Requests, consumed by the next frame of the manager: success first.
    static inline bool countCorrect = false;
    static inline bool countMiss = false;

    std::vector<levelParams> levelSettings;
    std::vector<engine::SpriteRef> BgSprites;
    std::vector<engine::SpriteRef> bottleSprites;
    engine::Ref<engine::SpriteRenderer> bottle;
    engine::Ref<engine::SpriteRenderer> BG;
    engine::Ref<engine::GameObject> gameOverCanvas;
    engine::Ref<engine::GameObject> gameCompletedCanvas;
    std::vector<engine::Ref<engine::UiImage>> ticksUI;  // child 0 of each is its done mark
    engine::Ref<engine::Text> timerText;
    engine::AudioClipRef successSound;
    engine::AudioClipRef failSound;
    engine::Ref<engine::Text> gameOverLevelNumText;
    engine::Ref<engine::Text> gameCompletedLevelNumText;
    engine::Ref<engine::Text> coinsAmountText;
    // Optional parts of the screen; a scene without them plays the same.
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::Text> streakText;         // "In a row: 1 / 3"
    engine::Ref<engine::GameObject> streakBox;    // holds it; shown in continuous levels only
    engine::Ref<engine::Text> gameOverFlipsText;  // how many flips the lost run landed
    engine::Ref<engine::Text> bonusText;          // the star bonus on the level-completed panel
    engine::Ref<engine::GameObject> nextButton;   // hidden on the last level
    engine::Ref<engine::GameObject> celebrationPanel;  // shown when the last level is won
    int starBonusCoins = 25;  // paid for each star a level's best rating gains
    int moreTimeCoins = 50;   // what a lost level's extra time costs
    int moreTimeSeconds = 15;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CountCorrect();
    void CountMiss();
    void UpdateTicksUI(int currentNoOfCompletedChallenges, bool discardAll);
    void UpdateTimerUI();
    void PlayAudio(const engine::AudioClipRef& soundToPlay);
    void LevelSelect();
    void RestartLevel();
    int CalculateRating(int remTime);
    void Pause();
    void Resume();
    // Plays the level after this one; after the last, back to the level list.
    void Next();
    // On the game-over panel: buys moreTimeSeconds for moreTimeCoins and plays on
    // from the count reached (a win then rates one star at most); with too few
    // coins it says so and changes nothing.
    void BuyMoreTime();

    // True while attempts can still change the result: the time has not run
    // out and no result is shown. The play object asks before each attempt.
    bool AcceptsAttempts() const { return !called && !paused && timeLeft >= 0; }
    bool isPaused() const { return paused; }

private:
    friend struct ChallengeGameManagerFields;
    void SetTicksAtStart(int noOfTicks);
    engine::Routine Timer();
    engine::Routine CheckForGameOver();
    void Win();
    void Lose();
    void AddCoins(int amount);
    const levelParams& Level() const;
    void ShowMark(int place, bool shown);
    void ShowStreak();
    void Leave();

    int currentActiveLevel = 0;
    int currentlyCompletedNoOfChallenges = 0;
    int timeLeft = 0;
    engine::Ref<engine::AudioSource> audioSource;
    bool called = false;
    bool paused = false;
    int flipsLanded = 0;  // every counted flip of this run, also those a miss wiped
    int bestStreak = 0;
    bool boughtTime = false;  // the level plays on time bought after it was lost
};

}  // namespace game
