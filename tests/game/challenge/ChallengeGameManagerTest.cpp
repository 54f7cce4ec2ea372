// The challenge controller: countdown, counting, the end panels and the stored rating.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeGameManager.h"
#include "game/core/Util.h"

namespace game_test {
namespace {

using game::ChallengeGameManager;
using game::Util;
using nlohmann::json;

struct Level {
    int challenges = 1;
    int seconds = 60;
    bool continuous = false;
};

// A challenge scene: the manager on "Manager" with an AudioSource, "Tick i" with
// its mark "Tick i/Done", the labels, two sprite renderers and the two panels.
json ChallengeScene(const std::vector<Level>& levels) {
    json settings = json::array();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        settings.push_back({{"levelNum", static_cast<int>(i)},
                            {"isContinous", levels[i].continuous},
                            {"noOfChallenges", levels[i].challenges},
                            {"levelTime", levels[i].seconds},
                            {"levelBG", static_cast<int>(i % 2)},
                            {"levelBottle", static_cast<int>((i + 1) % 2)}});
    }
    json objects = json::array();
    for (int i = 1; i <= 3; ++i) {
        objects.push_back({{"id", "tick" + std::to_string(i)},
                           {"name", "Tick " + std::to_string(i)},
                           {"components", json::array({{{"type", "Image"}}})},
                           {"children", json::array({{{"name", "Done"}, {"active", false}}})}});
    }
    for (const char* label : {"Timer", "Coins", "OverNum", "DoneNum"}) {
        objects.push_back({{"id", label}, {"name", label}, {"components", json::array({{{"type", "Text"}}})}});
    }
    for (const char* sprite : {"Bottle", "Background"}) {
        objects.push_back({{"id", sprite}, {"name", sprite}, {"components", json::array({{{"type", "SpriteRenderer"}}})}});
    }
    objects.push_back({{"id", "over"}, {"name", "GameOverCanvas"}});
    objects.push_back({{"id", "done"}, {"name", "GameCompletedCanvas"}});
    json manager = {{"type", "ChallengeGameManager"},
                    {"levelSettings", settings},
                    {"BgSprites", {"sprites/a.png", "sprites/b.png"}},
                    {"bottleSprites", {"sprites/a.png", "sprites/b.png"}},
                    {"bottle", "Bottle"},
                    {"BG", "Background"},
                    {"gameOverCanvas", "over"},
                    {"gameCompletedCanvas", "done"},
                    {"ticksUI", {"tick1", "tick2", "tick3"}},
                    {"timerText", "Timer"},
                    {"successSound", "sounds/win.wav"},
                    {"failSound", "sounds/lose.wav"},
                    {"gameOverLevelNumText", "OverNum"},
                    {"gameCompletedLevelNumText", "DoneNum"},
                    {"coinsAmountText", "Coins"}};
    objects.push_back({{"name", "Manager"},
                       {"components", json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}, manager})}});
    return {{"objects", objects}};
}

class ChallengeGameManagerTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        world->AddSubsystem(&audio);
        for (const char* dir : {"sprites", "sounds"}) std::filesystem::create_directories(content / dir);
        const std::filesystem::path shipped(ROOMY_CONTENT_DIR);
        std::filesystem::copy_file(shipped / "sprites/star.png", content / "sprites/a.png");
        std::filesystem::copy_file(shipped / "sprites/coin.png", content / "sprites/b.png");
        for (const char* sound : {"win.wav", "lose.wav"}) {
            std::filesystem::copy_file(shipped / "sounds" / sound, content / "sounds" / sound);
        }
        Util::coinsAmount = 0;
        Util::isGrounded = true;
        ChallengeGameManager::countCorrect = false;
        ChallengeGameManager::countMiss = false;
    }
    void TearDown() override {
        Util::isGrounded = false;
        engine::Time::timeScale = 1.0f;
        GameWorld::TearDown();
    }

    // Opens the scene at level `current` and runs its first frame.
    void Open(const std::vector<Level>& levels, int current = 0) {
        prefs.SetInt("CurrentlyActiveLevel", current);
        Scenes({{"Challenge", ChallengeScene(levels).dump()}, {"LevelSelect1", R"({"objects": []})"}});
        ASSERT_TRUE(world->LoadScene("Challenge"));
        Frames(1);
    }
    ChallengeGameManager& Manager() {
        return *engine::GameObject::Find("Manager")->GetComponent<ChallengeGameManager>();
    }
    json State(const char* field) {
        ChallengeGameManager& m = Manager();
        return m.type().FindField(field)->write(static_cast<const void*>(&m));
    }
    engine::GameObject* Obj(const std::string& path) { return world->activeScene().FindByPath(path); }
    bool Shown(const std::string& path) { return Obj(path)->activeSelf(); }
    std::string TextOf(const std::string& path) { return Obj(path)->GetComponent<engine::Text>()->text; }
    std::vector<bool> Marks() {
        return {Shown("Tick 1/Done"), Shown("Tick 2/Done"), Shown("Tick 3/Done")};
    }
    int Stored(const std::string& key) { return prefs.GetInt(key, -99); }
    // Frames until the countdown shows `seconds` left (its state, since the label stops at "0").
    void RunUntilTimeLeft(int seconds) {
        for (int i = 0; i < 100000 && State("timeLeft") != seconds; ++i) Frames(1);
        ASSERT_EQ(State("timeLeft"), seconds);
    }
    void Report(bool correct, bool miss) {
        ChallengeGameManager::countCorrect = correct;
        ChallengeGameManager::countMiss = miss;
        Frames(1);
    }
    bool Logged(const std::string& line) { return engine::Log::Contains(line, logStart); }

    engine::AudioSystem audio{true};
};

TEST_F(ChallengeGameManagerTest, TheFirstFrameSetsUpTheChosenLevel) {
    prefs.SetInt("_COINS", 1234);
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
    EXPECT_EQ(TextOf("OverNum"), "2");
    EXPECT_EQ(TextOf("DoneNum"), "2");
    EXPECT_TRUE(Shown("Tick 1"));
    EXPECT_FALSE(Shown("Tick 2"));
    EXPECT_FALSE(Shown("Tick 3"));
    EXPECT_EQ(TextOf("Timer"), "25");
    EXPECT_EQ(Obj("Background")->GetComponent<engine::SpriteRenderer>()->sprite->path(), "sprites/b.png");
    EXPECT_EQ(Obj("Bottle")->GetComponent<engine::SpriteRenderer>()->sprite->path(), "sprites/a.png");
    EXPECT_EQ(Util::coinsAmount, 1234);
    EXPECT_EQ(TextOf("Coins"), "1234");
    EXPECT_EQ(State("audioSource"), "Manager");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(ChallengeGameManagerTest, TheCountdownTicksInScaledSecondsAndShowsZeroWhenRunOut) {
    Open({{1, 2}});
    Frames(60);
    EXPECT_EQ(TextOf("Timer"), "1");
    engine::Time::timeScale = 0.0f;
    Frames(300);
    EXPECT_EQ(TextOf("Timer"), "1");
    engine::Time::timeScale = 1.0f;
    RunUntilTimeLeft(-1);
    EXPECT_EQ(TextOf("Timer"), "0");
    Frames(600);
    EXPECT_EQ(State("timeLeft"), -1);  // the countdown ended
}

// Seconds left at the win of a 60 s level, and the rating stored.
class RatingTest : public ChallengeGameManagerTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RatingTest, AWinIsRatedByTheShareOfTimeLeft) {
    const auto [secondsLeft, rating] = GetParam();
    prefs.SetInt("LevelRating0", 2);
    Open({{1, 60}, {1, 60}});
    if (secondsLeft < 60) RunUntilTimeLeft(secondsLeft);
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_FALSE(Shown("GameOverCanvas"));
    EXPECT_EQ(Stored("LevelRating0"), rating);
    EXPECT_EQ(Stored("NextActiveLevel"), 1);
    EXPECT_TRUE(Logged(" Time Left percentage : " + std::to_string(secondsLeft * 100 / 60)));
}

// 60 left: a win in the first second, before the countdown has ticked.
INSTANTIATE_TEST_SUITE_P(SecondsLeft, RatingTest,
                         ::testing::Values(std::tuple{60, 3}, std::tuple{30, 3}, std::tuple{9, 2},
                                           std::tuple{7, 1}, std::tuple{0, 0}));

TEST_F(ChallengeGameManagerTest, EachCountPaysTwoCoinsAndMarksOnePlaceUpToThree) {
    prefs.SetInt("_COINS", 100);
    Open({{3, 60}});
    Report(true, false);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(TextOf("Coins"), "102");
    Report(true, false);
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true}));
    Obj("GameCompletedCanvas")->SetActive(false);
    Report(true, false);  // a fourth: no coins, no mark, no second result
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), 3);
    EXPECT_EQ(Util::coinsAmount, 106);
    EXPECT_EQ(Stored("_COINS"), 106);
    EXPECT_EQ(TextOf("Coins"), "106");
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
}

// A miss after two counts, in a continuous level and in another.
class MissTest : public ChallengeGameManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MissTest, AMissWipesTheCountOnlyInAContinuousLevel) {
    const bool continuous = GetParam();
    Open({{3, 60, continuous}});
    Report(true, false);
    Report(true, false);
    Report(false, true);
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), continuous ? 0 : 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{!continuous, !continuous, false}));
    EXPECT_EQ(Util::coinsAmount, 1004);  // coins earned stay
    Report(true, false);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, !continuous, !continuous}));
    EXPECT_EQ(Shown("GameCompletedCanvas"), !continuous);
}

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
    Util::isGrounded = false;
    Open({{2, 2}, {1, 60}});
    Report(true, false);
    RunUntilTimeLeft(-1);
    Frames(600);
    EXPECT_FALSE(Shown("GameOverCanvas"));  // still waiting for rest
    Util::isGrounded = true;
    Frames(50);
    EXPECT_FALSE(Shown("GameOverCanvas"));  // the second after rest
    Frames(20);
    EXPECT_TRUE(Shown("GameOverCanvas"));
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    EXPECT_TRUE(Logged("Currently Completed no of Challenges : 1"));
    EXPECT_TRUE(Logged("Current Level Challenges : 2"));
    EXPECT_EQ(Stored("LevelRating0"), 0);
    EXPECT_EQ(Stored("NextActiveLevel"), 4);
}

TEST_F(ChallengeGameManagerTest, ACountCompletedWhileTheLossWaitsForRestStillWinsWithRatingZero) {
    Util::isGrounded = false;
    Open({{2, 2}, {1, 60}});
    Report(true, false);
    RunUntilTimeLeft(-1);
    Frames(30);
    Report(true, false);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(Stored("LevelRating0"), 0);
    EXPECT_EQ(Stored("NextActiveLevel"), 1);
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
    Frames(1200);
    EXPECT_FALSE(Shown("GameOverCanvas"));
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    keys.QueueKey(engine::KeyCode::Escape, true);
    keys.QueueKey(engine::KeyCode::Escape, false);
    EXPECT_EQ(FramesUntilScene("LevelSelect1", 10), 1);
}

TEST_F(ChallengeGameManagerTest, TheEndPanelButtonsLeaveOrRestartTheLevel) {
    Open({{1, 60}});
    Report(true, false);
    Manager().RestartLevel();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Challenge");
    EXPECT_FALSE(Shown("GameCompletedCanvas"));
    EXPECT_EQ(State("called"), false);
    Manager().LevelSelect();
    EXPECT_GE(FramesUntilScene("LevelSelect1", 10), 0);
}

struct NextLevelCase {
    int current;
    int storedNext;  // -1: none stored
    int expectedNext;
};
class NextLevelTest : public ChallengeGameManagerTest, public ::testing::WithParamInterface<NextLevelCase> {};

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

TEST_F(ChallengeGameManagerTest, ALevelIndexOutsideTheSettingsEndsTheFirstFrameThere) {
    Open({{1, 60}}, 5);
    EXPECT_GE(Errors(), 1u);
    EXPECT_FALSE(Shown("GameOverCanvas"));  // the steps before it were done
    EXPECT_EQ(State("currentActiveLevel"), 5);
}

}  // namespace
}  // namespace game_test
