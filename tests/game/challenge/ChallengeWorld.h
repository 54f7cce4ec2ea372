/*
 * Builds a playable challenge scene as JSON in memory and gives tests a fixture to open, drive and
 * inspect it. Open stores the level index, loads the scene and runs one frame, after which a test
 * either sets the manager's request flags through Report or plays a real toss with the space key
 * through Toss. Both advance the world frame by frame, so results are read only after the manager
 * has acted. The request flags, Util's values and the time scale are static and shared by all
 * tests, so SetUp and TearDown reset them.
 */
#pragma once
// A challenge level in a test world: the manager with its tick row, labels,
// sprite renderers and panels, built from a few numbers per level, and on
// request the play: a table and a bottle tossed by BottleFlip, with physics.
//
// Names the tests look up: "Manager" (ChallengeGameManager, AudioSource),
// "Tick i" with its mark "Tick i/Done", "Timer", "Coins", "OverNum", "DoneNum",
// "Background", "GameOverCanvas", "GameCompletedCanvas" (with "Next" and
// "Celebration"), "PausePanel", "StreakBox/Streak", "Flips", "Bonus"; with the play "Table"
// (top face at y = 0, from x = -4 to 4), "Bottle" (on the table at x = -2.5,
// its picture the child "Bottle/Picture", its aim "Bottle/Aim"), "PowerBar",
// "PowerBar/Fill" and the miss label "Canvas/Miss".
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Pointer.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/ui/Text.h"
#include "game/challenge/BottleFlip.h"
#include "game/challenge/ChallengeGameManager.h"
#include "game/core/Util.h"

namespace roomy_test {

// The settings that vary between tests; the defaults make a level that one landed flip wins.
struct Level {
    int challenges = 1;
    int seconds = 60;
    bool continuous = false;
};

// Objects refer to each other by "id", while tests look them up by "name", so a renamed id must
// change in the manager's block too. Without `play` there is no bottle or table, and tests drive
// the manager through its flags alone.
inline nlohmann::json ChallengeScene(const std::vector<Level>& levels, bool play) {
    using nlohmann::json;
    json settings = json::array();
    // Background and bottle picture alternate in opposite step: level 0 gets sprites 0 and 1,
    // level 1 gets 1 and 0. A mix-up of the two fields therefore shows in any level.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        settings.push_back({{"levelNum", static_cast<int>(i)},
                            {"isContinous", levels[i].continuous},
                            {"noOfChallenges", levels[i].challenges},
                            {"levelTime", levels[i].seconds},
                            {"levelBG", static_cast<int>(i % 2)},
                            {"levelBottle", static_cast<int>((i + 1) % 2)}});
    }
    json objects = json::array();
    // There are three ticks whatever the level needs; the manager hides the surplus in its first
    // frame. The mark is a child, so it can be switched without touching its tick.
    for (int i = 1; i <= 3; ++i) {
        objects.push_back({{"id", "tick" + std::to_string(i)},
                           {"name", "Tick " + std::to_string(i)},
                           {"components", json::array({{{"type", "Image"}}})},
                           {"children", json::array({{{"name", "Done"}, {"active", false}}})}});
    }
    for (const char* label : {"Timer", "Coins", "OverNum", "DoneNum", "Flips", "Bonus"}) {
        objects.push_back({{"id", label}, {"name", label}, {"components", json::array({{{"type", "Text"}}})}});
    }
    objects.push_back(
        {{"id", "Background"}, {"name", "Background"}, {"components", json::array({{{"type", "SpriteRenderer"}}})}});
    // Built apart because its parent depends on `play`: a child of the bottle there, a top-level
    // object otherwise. The id is the same in both, so the manager finds it either way.
    json picture = {{"id", "Picture"},
                    {"name", "Picture"},
                    {"components", json::array({{{"type", "SpriteRenderer"}}})}};
    if (play) {
        // Centred at -0.5 with a height of 1, the box has its top at y = 0.
        objects.push_back(json::parse(R"({"name": "Table", "id": "table", "position": [0, -0.5, 0],
            "components": [{"type": "BoxCollider", "size": [8, 1, 1]}]})"));
        // The centre at 0.7 is half the height of 1.4, so the bottle starts standing on the table
        // top. The frozen axes keep it in the x-y plane, turning about z only.
        json bottle = json::parse(R"({"name": "Bottle", "position": [-2.5, 0.7, 0], "components": [
            {"type": "BoxCollider", "size": [0.5, 1.4, 0.5]},
            {"type": "Rigidbody", "friction": 0.8, "angularDrag": 0.98, "freezePositionZ": true,
             "freezeRotationX": true, "freezeRotationY": true},
            {"type": "BottleFlip", "table": "table", "manager": "manager", "powerBar": "bar", "powerFill": "fill",
             "missText": "miss", "aimArrow": "aim"}]})");
        bottle["children"] = json::array({picture, {{"id", "aim"}, {"name", "Aim"}}});
        objects.push_back(bottle);
        objects.push_back(json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "PowerBar", "id": "bar", "components": [{"type": "RectTransform"}], "children": [
              {"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
            {"name": "Miss", "id": "miss", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})"));
    } else {
        objects.push_back(picture);
    }
    // This panel and the pause panel start active, so tests that find them hidden also show that
    // the manager hides them on its first frame.
    objects.push_back({{"id", "over"}, {"name", "GameOverCanvas"}});
    objects.push_back({{"id", "pause"}, {"name", "PausePanel"}});
    objects.push_back(
        {{"id", "streakbox"},
         {"name", "StreakBox"},
         {"children",
          json::array({{{"id", "streak"}, {"name", "Streak"}, {"components", json::array({{{"type", "Text"}}})}}})}});
    // The ids are collected in the same loop as the stars, so the star row lists them in order
    // from left to right as 1, 2, 3.
    json stars = json::array(), starIds = json::array();
    for (int s = 1; s <= 3; ++s) {
        stars.push_back({{"id", "star" + std::to_string(s)},
                         {"name", "Star " + std::to_string(s)},
                         {"components", json::array({{{"type", "Image"}}})}});
        starIds.push_back("star" + std::to_string(s));
    }
    objects.push_back(
        {{"id", "done"},
         {"name", "GameCompletedCanvas"},
         {"active", false},  // as shipped: nothing on it has started before the win
         {"children",
          json::array(
              {{{"id", "rating"},
                {"name", "Rating"},
                {"components", json::array({{{"type", "StarRow"}, {"stars", starIds}, {"emptyColor", {0, 0, 0, 0.5}}},
                                            {{"type", "RatingStars"}, {"row", "rating"}}})},
                {"children", stars}},
               {{"id", "next"}, {"name", "Next"}},
               {{"id", "party"}, {"name", "Celebration"}}})}});
    // The sprite lists are indexed by levelBG and levelBottle above, so both need at least two
    // entries.
    json manager = {{"type", "ChallengeGameManager"},
                    {"levelSettings", settings},
                    {"BgSprites", {"sprites/a.png", "sprites/b.png"}},
                    {"bottleSprites", {"sprites/a.png", "sprites/b.png"}},
                    {"bottle", "Picture"},
                    {"BG", "Background"},
                    {"gameOverCanvas", "over"},
                    {"gameCompletedCanvas", "done"},
                    {"ticksUI", {"tick1", "tick2", "tick3"}},
                    {"timerText", "Timer"},
                    {"successSound", "sounds/win.wav"},
                    {"failSound", "sounds/lose.wav"},
                    {"gameOverLevelNumText", "OverNum"},
                    {"gameCompletedLevelNumText", "DoneNum"},
                    {"coinsAmountText", "Coins"},
                    {"pausePanel", "pause"},
                    {"streakText", "streak"},
                    {"streakBox", "streakbox"},
                    {"gameOverFlipsText", "Flips"},
                    {"bonusText", "Bonus"},
                    {"nextButton", "next"},
                    {"celebrationPanel", "party"}};
    // The sound source sits on the manager's own object, and playOnAwake is off so that loading
    // the scene plays nothing.
    objects.push_back({{"name", "Manager"},
                       {"id", "manager"},
                       {"components", json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}, manager})}});
    return {{"objects", objects}};
}

// How a toss ended, as the manager counted it.
enum class Landing { Upright, Fallen, OffTable, Refused };
inline void PrintTo(Landing landing, std::ostream* os) {
    // The names are indexed by the enum's value, so they must stay in the order of Landing.
    static const char* const kNames[] = {"Upright", "Fallen", "OffTable", "Refused"};
    *os << kNames[static_cast<int>(landing)];
}

class ChallengeWorld : public GameWorld {
protected:
    using ChallengeGameManager = game::ChallengeGameManager;
    using Util = game::Util;
    using json = nlohmann::json;

protected:
    void SetUp() override {
        GameWorld::SetUp();
        world->AddSubsystem(&audio);
        world->AddSubsystem(&physics);
        world->AddSubsystem(&pointer);
        for (const char* dir : {"sprites", "sounds"}) std::filesystem::create_directories(content / dir);
        // Real images and sounds are copied from the content folder under short names. The two
        // sprites come from different files and have different paths, so a test can tell which one
        // was chosen.
        const std::filesystem::path shipped(ROOMY_CONTENT_DIR);
        std::filesystem::copy_file(shipped / "sprites/star.png", content / "sprites/a.png");
        std::filesystem::copy_file(shipped / "sprites/coin.png", content / "sprites/b.png");
        for (const char* sound : {"win.wav", "lose.wav"}) {
            std::filesystem::copy_file(shipped / "sounds" / sound, content / "sounds" / sound);
        }
        // These statics keep their values from the test before. Starting grounded lets a loss
        // appear a second after the clock runs out; tests that want it held back set the flag to
        // false.
        Util::coinsAmount = 0;
        Util::isGrounded = true;
        ChallengeGameManager::countCorrect = false;
        ChallengeGameManager::countMiss = false;
    }
    void TearDown() override {
        Util::isGrounded = false;
        // A test that ends while paused would otherwise leave time stopped for the next one.
        engine::Time::timeScale = 1.0f;
        GameWorld::TearDown();
    }

    // Opens the scene at level `current` and runs its first frame.
    void Open(const std::vector<Level>& levels, int current = 0, bool play = false) {
        // The index has to be stored before loading, because the manager reads it when the scene
        // starts. The list scene is an empty one, present only so that leaving a level has
        // somewhere to go.
        prefs.SetInt("CurrentlyActiveLevel", current);
        Scenes({{"Challenge", ChallengeScene(levels, play).dump()}, {"LevelSelect1", R"({"objects": []})"}});
        // A failed assertion returns from this helper only, so the calling test would still run
        // on.
        ASSERT_TRUE(world->LoadScene("Challenge"));
        Frames(1);
    }
    // Looked up on each call, because a restart or Next replaces the object; a reference kept
    // across a scene load would dangle.
    ChallengeGameManager& Manager() {
        return *engine::GameObject::Find("Manager")->GetComponent<ChallengeGameManager>();
    }
    // Reads a field by name through the type information, so tests can check state that has no
    // getter. The name must be a registered field, since the lookup is not checked.
    json State(const char* field) {
        ChallengeGameManager& m = Manager();
        return m.type().FindField(field)->write(static_cast<const void*>(&m));
    }
    engine::GameObject* Obj(const std::string& path) { return world->activeScene().FindByPath(path); }
    // Tells the object's own flag, not whether its parents are active too.
    bool Shown(const std::string& path) { return Obj(path)->activeSelf(); }
    std::string TextOf(const std::string& path) { return Obj(path)->GetComponent<engine::Text>()->text; }
    std::vector<bool> Marks() { return {Shown("Tick 1/Done"), Shown("Tick 2/Done"), Shown("Tick 3/Done")}; }
    // -99 marks a key never written, a value no test stores.
    int Stored(const std::string& key) { return prefs.GetInt(key, -99); }
    // Frames until the countdown shows `seconds` left (its state, since the label stops at "0").
    void RunUntilTimeLeft(int seconds) {
        // The bound is about 28 minutes of game time and keeps a stopped clock from hanging the
        // test. A value already passed is never met again, so that ends in the assertion below.
        for (int i = 0; i < 100000 && State("timeLeft") != seconds; ++i) Frames(1);
        ASSERT_EQ(State("timeLeft"), seconds);
    }
    // Stands in for a landed or missed toss: the flags are raised and one frame lets the manager
    // handle and clear them. Both may be set at once.
    void Report(bool correct, bool miss) {
        ChallengeGameManager::countCorrect = correct;
        ChallengeGameManager::countMiss = miss;
        Frames(1);
    }
    bool Logged(const std::string& line) { return engine::Log::Contains(line, logStart); }

    game::BottleFlip& Bottle() { return *Obj("Bottle")->GetComponent<game::BottleFlip>(); }

    // Holds Space for the frames that give `power`, releases it and runs until
    // the bottle is ready again; how the toss ended, as the manager counted it.
    Landing Toss(float power, int* flightFrames = nullptr) {
        // The reference is held throughout, so the scene must not be reloaded during the toss.
        game::BottleFlip& bottle = Bottle();
        const int before = State("currentlyCompletedNoOfChallenges");
        // The bottle's own count tells whether the release started a toss; if it is unchanged, the
        // toss was refused and there is nothing to wait for.
        const int tossesBefore = bottle.type().FindField("tosses")->write(&bottle);
        keys.QueueKey(engine::KeyCode::Space, true);
        Frames(bottle.HoldFramesFor(power, 1.0f / 60.0f));
        keys.QueueKey(engine::KeyCode::Space, false);
        Frames(1);
        if (bottle.type().FindField("tosses")->write(&bottle) == tossesBefore) return Landing::Refused;
        bool landed = false;
        int frames = 0;
        // Bounded as a whole too: a bottle that lands and never comes back to Ready ends the wait.
        for (int waited = 0; bottle.phase() != game::BottleFlip::Phase::Ready && frames < 2000 && waited < 4000;
             ++waited) {
            // Remembered across frames, because the phase has moved on to Ready by the time the
            // loop ends. A toss that never showed Landed is reported as OffTable.
            landed = landed || bottle.phase() == game::BottleFlip::Phase::Landed;
            if (bottle.phase() == game::BottleFlip::Phase::Flying) ++frames;
            Frames(1);
        }
        // Only frames in the air are counted, not the time the bottle is shown landed.
        if (flightFrames) *flightFrames = frames;
        if (!landed) return Landing::OffTable;
        // Judged by the manager's count and not by the bottle's angle, so an upright landing that
        // the manager does not count reads as Fallen.
        return State("currentlyCompletedNoOfChallenges") > before ? Landing::Upright : Landing::Fallen;
    }

    // The world is given the addresses of these three in SetUp, so they must outlive its use of
    // them; as fixture members they last until after TearDown.
    engine::AudioSystem audio{true};
    engine::PhysicsSystem physics;
    engine::PointerState pointer;
};

}  // namespace roomy_test
