#pragma once
// ChallengeGameManager: the controller of a challenge level. It does not judge
// attempts: whoever plays reports each completed challenge and each miss
// through the two request flags (or the public calls), and sets
// Util::isGrounded once the play object rests, so that a level whose time ran
// out is judged only after its last attempt has settled. Owns the countdown,
// the tick row, the coin label, the two end panels and the level's rating.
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

    void Start() override;
    void Update() override;

    void CountCorrect();
    void CountMiss();
    void UpdateTicksUI(int currentNoOfCompletedChallenges, bool discardAll);
    void UpdateTimerUI();
    void PlayAudio(const engine::AudioClipRef& soundToPlay);
    void LevelSelect();
    void RestartLevel();
    int CalculateRating(int remTime);

    // True while attempts can still change the result: the time has not run
    // out and no result is shown. The play object asks before each attempt.
    bool AcceptsAttempts() const { return !called && timeLeft >= 0; }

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

    int currentActiveLevel = 0;
    int currentlyCompletedNoOfChallenges = 0;
    int timeLeft = 0;
    engine::Ref<engine::AudioSource> audioSource;
    bool called = false;
};

}  // namespace game
