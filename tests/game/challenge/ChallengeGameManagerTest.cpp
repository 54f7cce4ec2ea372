// The challenge controller: countdown, counting, the end panels and the stored rating.
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ChallengeWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "game/challenge/ChallengeGameManager.h"
#include "game/core/Util.h"

namespace roomy_test {
namespace {

using game::ChallengeGameManager;
using game::Util;
using ChallengeGameManagerTest = ChallengeWorld;

TEST_F(ChallengeGameManagerTest, TheFirstFrameSetsUpTheChosenLevel) {
    prefs.SetInt("_COINS", 1234);
    // These flags are static, so they outlive a scene. If the first frame did not clear them, a
    // leftover success would finish this level, which needs just one.
    ChallengeGameManager::countCorrect = true;  // left over from an earlier scene
    ChallengeGameManager::countMiss = true;
    Open({{3, 60}, {1, 25}}, 1);
    EXPECT_FALSE(ChallengeGameManager::countCorrect);
    EXPECT_FALSE(ChallengeGameManager::countMiss);
    EXPECT_FALSE(Shown("GameOverCanvas"));
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(State("currentActiveLevel"), 1);
    EXPECT_TRUE(Logged("Currently Active Level : 1"));
    EXPECT_TRUE(Logged("Currently Active Level Challenges : 1"));
    // Level numbers on the panels count from one, so index 1 reads "2".
    EXPECT_EQ(TextOf("OverNum"), "2");
    EXPECT_EQ(TextOf("DoneNum"), "2");
    // The level asks for one landed flip, so one of the three ticks stays visible.
    EXPECT_TRUE(Shown("Tick 1"));
    EXPECT_FALSE(Shown("Tick 2"));
    EXPECT_FALSE(Shown("Tick 3"));
    EXPECT_EQ(TextOf("Timer"), "25");
    // ChallengeScene gives index 1 the background 1 % 2 = 1, which is b.png, and the bottle
    // picture (1 + 1) % 2 = 0, which is a.png.
    EXPECT_EQ(Obj("Background")->GetComponent<engine::SpriteRenderer>()->sprite->path(), "sprites/b.png");
    EXPECT_EQ(Obj("Picture")->GetComponent<engine::SpriteRenderer>()->sprite->path(), "sprites/a.png");
    EXPECT_EQ(Util::coinsAmount, 1234);
    EXPECT_EQ(TextOf("Coins"), "1234");
    // An object reference read through State comes out as the name of the object that holds it.
    EXPECT_EQ(State("audioSource"), "Manager");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(ChallengeGameManagerTest, TheCountdownTicksInScaledSecondsAndShowsZeroWhenRunOut) {
    Open({{1, 2}});
    // Sixty frames are one second of game time, so 2 has become 1.
    Frames(60);
    EXPECT_EQ(TextOf("Timer"), "1");
    engine::Time::timeScale = 0.0f;
    // Five seconds' worth of frames would run the level out if the countdown ignored timeScale.
    Frames(300);
    EXPECT_EQ(TextOf("Timer"), "1");
    engine::Time::timeScale = 1.0f;
    // The field goes one step past zero to mark the end, while the label holds at "0". Waiting for
    // -1 therefore waits for the run-out itself and not for the last second.
    RunUntilTimeLeft(-1);
    EXPECT_EQ(TextOf("Timer"), "0");
    Frames(600);
    EXPECT_EQ(State("timeLeft"), -1);  // the countdown ended
}

// Seconds left at the win of a 60 s level, and the rating stored.
class RatingTest : public ChallengeGameManagerTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// The share is a whole percentage, rounded down: 30 of 60 s is 50 and gives three stars, 9 s is 15
// and gives two, 7 s is 11 and gives one, and 0 gives none.
TEST_P(RatingTest, AWinIsRatedByTheShareOfTimeLeft) {
    const auto [secondsLeft, rating] = GetParam();
    Open({{1, 60}, {1, 60}});
    if (secondsLeft < 60) RunUntilTimeLeft(secondsLeft);
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_FALSE(Shown("GameOverCanvas"));
    EXPECT_EQ(Stored("LevelRating0"), rating);
    // Two levels are opened so that the win has a next level to unlock; with a single one nothing
    // would be stored here.
    EXPECT_EQ(Stored("NextActiveLevel"), 1);
    EXPECT_TRUE(Logged(" Time Left percentage : " + std::to_string(secondsLeft * 100 / 60)));
    // The stars are right in the frame the panel first shows, not a frame later.
    for (int s = 1; s <= 3; ++s) {
        const std::string star = "GameCompletedCanvas/Rating/Star " + std::to_string(s);
        const glm::vec4 colour = Obj(star)->GetComponent<engine::UiImage>()->color;
        // A star up to the rating is plain white, and one above it takes the emptyColor that
        // ChallengeScene gives the star row.
        EXPECT_EQ(colour, s <= rating ? glm::vec4(1.0f) : glm::vec4(0, 0, 0, 0.5f)) << "star " << s;
    }
}

// 60 left: a win in the first second, before the countdown has ticked.
INSTANTIATE_TEST_SUITE_P(SecondsLeft, RatingTest,
                         ::testing::Values(std::tuple{60, 3}, std::tuple{30, 3}, std::tuple{9, 2}, std::tuple{7, 1},
                                           std::tuple{0, 0}));

// A win against the rating stored before: the store keeps the better one, and
// each star gained pays the bonus (25 a star by default).
struct BestCase {
    // Rating already stored for the level when it is opened.
    int before;
    int secondsLeft;  // of 60
    int stored;
    // Coins expected on top of the two that the winning flip itself pays.
    int bonus;
    const char* bonusLine;
};
void PrintTo(const BestCase& c, std::ostream* os) {
    *os << "rated " << c.before << " before, won with " << c.secondsLeft << " s left";
}
class BestRatingTest : public ChallengeGameManagerTest, public ::testing::WithParamInterface<BestCase> {};

// The level needs one flip, so a single report wins it. The balance then goes from 100 to 102 plus
// the bonus, and the store and the label have to agree on it.
TEST_P(BestRatingTest, TheStoredRatingIsTheBestAndEachNewStarPays) {
    const BestCase c = GetParam();
    prefs.SetInt("_COINS", 100);
    prefs.SetInt("LevelRating0", c.before);
    Open({{1, 60}, {1, 60}});
    if (c.secondsLeft < 60) RunUntilTimeLeft(c.secondsLeft);
    Report(true, false);
    ASSERT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(Stored("LevelRating0"), c.stored);
    EXPECT_EQ(Stored("_COINS"), 102 + c.bonus);
    EXPECT_EQ(TextOf("Coins"), std::to_string(102 + c.bonus));
    EXPECT_EQ(TextOf("Bonus"), c.bonusLine);
}

// The bonus counts the stars above the stored rating: from 1 to 3 is two stars, 2 * 25 = 50, which
// makes 152 coins. Winning with 9 s left earns two stars, so from 0 that also pays 50. An equal or
// lower rating pays nothing and shows the plain line.
INSTANTIATE_TEST_SUITE_P(Cases, BestRatingTest,
                         ::testing::Values(BestCase{2, 7, 2, 0, "Well flipped!"},  // a slower win
                                           BestCase{3, 0, 3, 0, "Well flipped!"},
                                           BestCase{1, 60, 3, 50, "+50 coins for 2 new stars"},
                                           BestCase{0, 9, 2, 50, "+50 coins for 2 new stars"},
                                           BestCase{2, 30, 3, 25, "+25 coins for 1 new star"}));

TEST_F(ChallengeGameManagerTest, EachCountPaysTwoCoinsAndMarksOnePlaceUpToThree) {
    prefs.SetInt("_COINS", 100);
    Open({{3, 60}});
    Manager().starBonusCoins = 0;  // the win's own bonus is BestRatingTest's
    Report(true, false);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(TextOf("Coins"), "102");
    Report(true, false);
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true}));
    // The panel is hidden by hand so that a second result, if the fourth report caused one, would
    // show up in the last check.
    Obj("GameCompletedCanvas")->SetActive(false);
    Report(true, false);  // a fourth: no coins, no mark, no second result
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), 3);
    // Three paid counts make 100 + 3 * 2 = 106; a paid fourth would make 108.
    EXPECT_EQ(Util::coinsAmount, 106);
    EXPECT_EQ(Stored("_COINS"), 106);
    EXPECT_EQ(TextOf("Coins"), "106");
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
}

TEST_F(ChallengeGameManagerTest, ACountAtTheLargestBalanceHoldsThere) {
    // One below the largest int, so adding the two coins would overflow; the balance has to stop
    // at the maximum. The level needs three flips, so no win bonus takes part.
    prefs.SetInt("_COINS", std::numeric_limits<int>::max() - 1);
    Open({{3, 60}});
    Report(true, false);
    EXPECT_EQ(Util::coinsAmount, std::numeric_limits<int>::max());
    EXPECT_EQ(Stored("_COINS"), std::numeric_limits<int>::max());
}

// A miss after two counts, in a continuous level and in another.
class MissTest : public ChallengeGameManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MissTest, AMissWipesTheCountOnlyInAContinuousLevel) {
    const bool continuous = GetParam();
    Open({{3, 60, continuous}});
    Report(true, false);
    Report(true, false);
    Report(false, true);
    // The miss sets a continuous level back to 0 and leaves the other at 2. That is why one
    // further success wins only the level that is not continuous.
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), continuous ? 0 : 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{!continuous, !continuous, false}));
    // No balance is stored, so the level starts from 1000; two counts of 2 coins make 1004 whether
    // or not the miss wiped the count.
    EXPECT_EQ(Util::coinsAmount, 1004);  // coins earned stay
    Report(true, false);
    // A continuous level now stands at 1 of 3 and has one mark, while the other has reached 3 and
    // has them all.
    EXPECT_EQ(Marks(), (std::vector<bool>{true, !continuous, !continuous}));
    EXPECT_EQ(Shown("GameCompletedCanvas"), !continuous);
}

// The order shows in the continuous level: the success takes the count from 1 to 2 and the miss
// then wipes it to 0. Taken the other way round, the count would end at 1. The success is paid in
// both kinds of level.
TEST_P(MissTest, BothRequestsInOneFrameCountTheSuccessFirst) {
    const bool continuous = GetParam();
    Open({{3, 60, continuous}});
    Report(true, false);
    Report(true, true);
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), continuous ? 0 : 2);
    EXPECT_EQ(Util::coinsAmount, 1004);
    EXPECT_FALSE(ChallengeGameManager::countCorrect);
    EXPECT_FALSE(ChallengeGameManager::countMiss);
}

INSTANTIATE_TEST_SUITE_P(Continuous, MissTest, ::testing::Bool());

TEST_F(ChallengeGameManagerTest, RunningOutShortOfTheCountLosesOnceTheBottleRests) {
    prefs.SetInt("LevelRating0", 3);
    prefs.SetInt("NextActiveLevel", 4);
    // A bottle that is not at rest holds back the loss after the clock has run out. The fixture
    // sets this flag to true, so it has to be turned off here.
    Util::isGrounded = false;
    Open({{2, 2}, {1, 60}});
    // One of the two flips is landed, so the level ends short and the log and the panel can report
    // 1 of 2.
    Report(true, false);
    RunUntilTimeLeft(-1);
    Frames(600);
    EXPECT_FALSE(Shown("GameOverCanvas"));  // still waiting for rest
    Util::isGrounded = true;
    // Fifty frames are less than the one second that follows rest; the next twenty bring it to
    // seventy, just past it.
    Frames(50);
    EXPECT_FALSE(Shown("GameOverCanvas"));  // the second after rest
    Frames(20);
    EXPECT_TRUE(Shown("GameOverCanvas"));
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    EXPECT_TRUE(Logged("Currently Completed no of Challenges : 1"));
    EXPECT_TRUE(Logged("Current Level Challenges : 2"));
    EXPECT_EQ(Stored("LevelRating0"), 3);  // a loss takes no stars away
    // The loss leaves the stored next level at 4 instead of writing one for the level just played.
    EXPECT_EQ(Stored("NextActiveLevel"), 4);
    EXPECT_EQ(TextOf("Flips"), "Flips landed: 1 of 2");
}

TEST_F(ChallengeGameManagerTest, ACountCompletedWhileTheLossWaitsForRestStillWinsWithRatingZero) {
    Util::isGrounded = false;
    Open({{2, 2}, {1, 60}});
    Report(true, false);
    RunUntilTimeLeft(-1);
    Frames(30);
    // The second flip completes the count while the loss is still pending, and the win is shown at
    // once. No time is left, so it is stored with rating 0, yet it still opens the next level.
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(Stored("LevelRating0"), 0);
    EXPECT_EQ(Stored("NextActiveLevel"), 1);
    // This line is logged only after the wait for rest is over, so it is absent here although the
    // win panel is up. Seventy frames after rest it appears, and the loss panel does not.
    EXPECT_FALSE(Logged("you have won"));
    Util::isGrounded = true;
    Frames(70);
    EXPECT_TRUE(Logged("you have won"));
    EXPECT_FALSE(Shown("GameOverCanvas"));
}

TEST_F(ChallengeGameManagerTest, WithoutRestNoResultIsShownButTheWaysOutStillWork) {
    Util::isGrounded = false;
    Open({{1, 1}});
    RunUntilTimeLeft(-1);
    // Twenty seconds pass without rest, and neither result may appear by timeout.
    Frames(1200);
    EXPECT_FALSE(Shown("GameOverCanvas"));
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    PressKey(engine::KeyCode::Escape);  // pauses: the level is still undecided
    EXPECT_TRUE(Shown("PausePanel"));
    // Press and release are both queued up front, so FramesUntilScene counts the very first frame
    // that handles them; the level list has to be reached in exactly one.
    keys.QueueKey(engine::KeyCode::Escape, true);
    keys.QueueKey(engine::KeyCode::Escape, false);
    EXPECT_EQ(FramesUntilScene("LevelSelect1", 10), 1);
    // timeScale is global, so leaving from the pause has to restore it or the next scene would
    // start frozen.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(ChallengeGameManagerTest, TheEndPanelButtonsLeaveOrRestartTheLevel) {
    Open({{1, 60}});
    Report(true, false);
    Manager().RestartLevel();
    // Restarting loads the scene afresh, so the checks below need a few frames and look at a new
    // manager object.
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Challenge");
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    // A fresh manager has not yet given a result; a value carried over from the win would show
    // here.
    EXPECT_EQ(State("called"), false);
    Manager().LevelSelect();
    EXPECT_GE(FramesUntilScene("LevelSelect1", 10), 0);
}

TEST_F(ChallengeGameManagerTest, TheCountdownStopsBehindTheWinCard) {
    Open({{1, 60}});
    RunUntilTimeLeft(50);
    Report(true, false);
    ASSERT_TRUE(Shown("GameCompletedCanvas"));
    Frames(300);
    EXPECT_EQ(State("timeLeft"), 50);
    EXPECT_EQ(TextOf("Timer"), "50");
    // Sixty seconds are more than the 50 that were left at the win.
    Frames(3600);  // past where the clock would have run out: no second routine, no loss
    EXPECT_FALSE(Shown("GameOverCanvas"));
}

TEST_F(ChallengeGameManagerTest, PauseStopsTheClockAndTheTossesAndEveryWayOutRestoresTime) {
    Open({{2, 60}, {1, 60}});
    RunUntilTimeLeft(55);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(Manager().AcceptsAttempts());
    Frames(600);
    // Ten seconds of frames went by, but the clock stands still at time scale 0.
    EXPECT_EQ(State("timeLeft"), 55);
    PressKey(engine::KeyCode::P);  // P resumes as it pauses
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(Manager().AcceptsAttempts());
    // The clock goes on from 55 after resuming, so the pause did not end the countdown.
    RunUntilTimeLeft(54);
    PressKey(engine::KeyCode::P);
    EXPECT_TRUE(Shown("PausePanel"));
    Manager().Resume();
    EXPECT_FALSE(Shown("PausePanel"));
    // Restart is called while paused, so it has to set the time scale back itself; this is checked
    // before any frame of the reloaded scene has run.
    Manager().Pause();
    Manager().RestartLevel();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    Frames(2);
    EXPECT_EQ(State("paused"), false);
    EXPECT_FALSE(Shown("PausePanel"));
    // Paused again, the back key leaves for the level list.
    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(Shown("PausePanel"));
    // The second Escape means leave, unlike P, which resumes. Reaching the list within ten frames
    // is enough here.
    keys.QueueKey(engine::KeyCode::Escape, true);
    keys.QueueKey(engine::KeyCode::Escape, false);
    EXPECT_GE(FramesUntilScene("LevelSelect1", 10), 0);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(ChallengeGameManagerTest, NoPauseOnceTheResultIsShown) {
    Open({{1, 60}});
    Report(true, false);
    // The method is called directly and the key is pressed as well, so neither way in can pause a
    // decided level.
    Manager().Pause();
    PressKey(engine::KeyCode::P);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(ChallengeGameManagerTest, NextPlaysTheLevelAfterThisOneAndTheLastHasNone) {
    Open({{1, 60}, {1, 60}});
    // Shown reads the object's own active flag, so the button counts as shown although its panel
    // is still hidden.
    EXPECT_TRUE(Shown("GameCompletedCanvas/Next"));
    Report(true, false);
    Manager().Next();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Challenge");
    // Next stores the new index before the scene loads again, and the reloaded scene then opens
    // that level.
    EXPECT_EQ(Stored("CurrentlyActiveLevel"), 1);
    EXPECT_EQ(State("currentActiveLevel"), 1);
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    EXPECT_FALSE(Shown("GameCompletedCanvas/Next"));  // level 2 is the last
    EXPECT_FALSE(Shown("GameCompletedCanvas/Celebration"));
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas/Celebration"));  // the last level won
    // After the last level there is nothing to play, so Next goes to the level list.
    Manager().Next();
    EXPECT_GE(FramesUntilScene("LevelSelect1", 10), 0);
}

TEST_F(ChallengeGameManagerTest, AWinBeforeTheLastLevelIsNoCelebration) {
    Open({{1, 60}, {1, 60}});
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_FALSE(Shown("GameCompletedCanvas/Celebration"));
}

TEST_F(ChallengeGameManagerTest, AContinuousLevelShowsItsStreakAndItsLossTheBestRun) {
    Util::isGrounded = true;
    // Two seconds are enough for the reports, which take one frame each, and keep the wait for the
    // loss short.
    Open({{3, 2, true}, {3, 2, false}});
    EXPECT_TRUE(Shown("StreakBox"));
    EXPECT_EQ(TextOf("StreakBox/Streak"), "In a row: 0 / 3");
    Report(true, false);
    Report(true, false);
    EXPECT_EQ(TextOf("StreakBox/Streak"), "In a row: 2 / 3");
    Report(false, true);
    EXPECT_EQ(TextOf("StreakBox/Streak"), "In a row: 0 / 3");
    // The run in progress is now 1, while the best was 2 before the miss. The loss text has to
    // show 2, so the best is kept apart from the current count.
    Report(true, false);
    RunUntilTimeLeft(-1);
    // A second and a half covers the second between the run-out and the loss panel.
    Frames(90);
    ASSERT_TRUE(Shown("GameOverCanvas"));
    EXPECT_EQ(TextOf("Flips"), "Best run: 2 of 3 in a row");
    // Elsewhere no streak is shown.
    Open({{3, 2, true}, {3, 2, false}}, 1);
    EXPECT_FALSE(Shown("StreakBox"));
}

// A lost level bought more time: with 50 coins or more (the one flip landed
// pays 2) it plays on from the count reached for 15 s more; with fewer it says
// so and stays lost.
class MoreTimeTest : public ChallengeGameManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(MoreTimeTest, CoinsBuyALostLevelMoreTime) {
    const int coins = GetParam();
    // The flip landed before the loss pays first: 48 coins become 50 and are just enough, leaving
    // 0, while 47 become 49 and are refused.
    const bool bought = coins + 2 >= 50;
    prefs.SetInt("_COINS", coins);
    Open({{2, 20}});
    // The call is made before any flip or loss, so the balance must stay exactly as stored.
    Manager().BuyMoreTime();  // nothing to buy while the level is in play
    EXPECT_EQ(Stored("_COINS"), coins);
    Report(true, false);
    RunUntilTimeLeft(-1);
    // Seventy frames get past the second that the loss panel waits after the run-out.
    Frames(70);
    ASSERT_TRUE(Shown("GameOverCanvas"));
    Manager().BuyMoreTime();
    EXPECT_EQ(Shown("GameOverCanvas"), !bought);
    EXPECT_EQ(Stored("_COINS"), bought ? coins + 2 - 50 : coins + 2);
    EXPECT_EQ(TextOf("Coins"), std::to_string(bought ? coins + 2 - 50 : coins + 2));
    EXPECT_EQ(Manager().AcceptsAttempts(), bought);
    if (!bought) {
        ASSERT_NE(engine::Toast::Visible(), nullptr);
        EXPECT_EQ(engine::Toast::Visible()->text(), "Not enough coins");
        // The level stays lost without the coins, so the rest of the test holds only for bought
        // time.
        return;
    }
    EXPECT_EQ(TextOf("Timer"), "15");
    RunUntilTimeLeft(14);
    Report(true, false);  // the second flip, on the bought time
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    // The flip landed before the loss still counts, so one more on the bought time completes the
    // two.
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), 2);
    EXPECT_EQ(Stored("LevelRating0"), 1);  // 14 of 20 s left would be three stars: not on bought time
}

INSTANTIATE_TEST_SUITE_P(Coins, MoreTimeTest, ::testing::Values(30, 47, 48, 500));

struct NextLevelCase {
    int current;
    int storedNext;  // -1: none stored
    // -99 is what Stored returns for a missing key, so it means that the win must write nothing.
    int expectedNext;
};
void PrintTo(const NextLevelCase& c, std::ostream* os) {
    *os << "level " << c.current << ", stored next " << c.storedNext;
}
class NextLevelTest : public ChallengeGameManagerTest, public ::testing::WithParamInterface<NextLevelCase> {};

// Winning level i offers i + 1, but the stored value only grows: level 1 would offer 2 and leaves
// the stored 3 alone. Level 3 is the last of four, so it offers nothing, whether or not a value is
// stored.
TEST_P(NextLevelTest, AWinOpensTheNextLevelButNeverLowersItOrPassesTheLast) {
    const NextLevelCase c = GetParam();
    if (c.storedNext >= 0) prefs.SetInt("NextActiveLevel", c.storedNext);
    Open({{1, 60}, {1, 60}, {1, 60}, {1, 60}}, c.current);
    Report(true, false);
    ASSERT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(Stored("NextActiveLevel"), c.expectedNext);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextLevelTest,
                         ::testing::Values(NextLevelCase{0, -1, 1},  // the first win
                                           NextLevelCase{2, 2, 3},   // the newest open level
                                           NextLevelCase{1, 3, 3},   // below the stored next level
                                           NextLevelCase{3, 3, 3},   // the last level
                                           NextLevelCase{3, -1, -99}));

// The largest levelTime a scene can hold: the share of time left is still worked out right.
TEST_F(ChallengeGameManagerTest, AWinInTheLongestLevelRatesItsShareOfTimeLeft) {
    // The time left times 100 is 214748364700, far beyond an int, so the percentage has to be
    // worked out in a wider type to come to 100.
    Open({{1, 2147483647}});
    EXPECT_EQ(TextOf("Timer"), "2147483647");
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(Stored("LevelRating0"), 3);
    EXPECT_TRUE(Logged(" Time Left percentage : 100"));
}

TEST_F(ChallengeGameManagerTest, ALevelIndexOutsideTheSettingsOpensTheFirstLevel) {
    // The settings hold index 0 only, so the stored 5 falls back to it without logging an error.
    Open({{1, 60}}, 5);
    EXPECT_EQ(Errors(), 0u);
    EXPECT_EQ(State("currentActiveLevel"), 0);
    EXPECT_EQ(TextOf("Timer"), "60");
}

// A share of zero seconds cannot be worked out. The panel is already shown when the win stops
// there with one logged error, so the old rating stays and no next level is stored.
TEST_F(ChallengeGameManagerTest, ALevelWithoutTimeEndsTheWinAtTheRatingInsteadOfCrashing) {
    prefs.SetInt("LevelRating0", 2);
    Open({{1, 0}});
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(Stored("LevelRating0"), 2);
    EXPECT_EQ(Stored("NextActiveLevel"), -99);
}

}  // namespace
}  // namespace roomy_test
