// The shipped challenge levels played by hold time alone: no single hold may
// land on more than five levels in a row, and every level lands the hold (and
// aim) its hint gives. Headless with the physics, the null renderer and the
// fixed step, as the automation's `toss` plays them.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChallengeWorld.h"
#include "game/challenge/ChallengeStage.h"

namespace roomy_test {
namespace {

using game::BottleFlip;

}  // namespace
}  // namespace roomy_test

namespace game {
inline void PrintTo(BottleFlip::Result r, std::ostream* os) { *os << '"' << BottleFlip::ResultText(r) << '"'; }
}  // namespace game

namespace roomy_test {
namespace {

using game::BottleFlip;

constexpr int kLevels = 40;
constexpr int kMostInARow = 5;

class ShippedChallenge : public ChallengeWorld {
protected:
    void SetUp() override {
        ChallengeWorld::SetUp();
        world->SetContentDir(ROOMY_CONTENT_DIR);
        ASSERT_TRUE(world->LoadBuildList());
    }

    // Opens level `index` fresh; every toss counts (no result card ends the play).
    void Open(int index) {
        prefs.SetInt("CurrentlyActiveLevel", index);
        ASSERT_TRUE(world->LoadScene("Challenge"));
        Frames(1);
        Bottle().manager = {};
    }
    // Aims, holds Space for `hold` seconds, releases and runs until the toss is
    // judged; the bottle is then set back at once.
    BottleFlip::Result Toss(double hold, float aim) {
        BottleFlip& bottle = Bottle();
        bottle.Aim(aim);
        keys.QueueKey(engine::KeyCode::Space, true);
        Frames(static_cast<int>(std::lround(hold * 60.0)));
        keys.QueueKey(engine::KeyCode::Space, false);
        Frames(1);
        EXPECT_EQ(bottle.phase(), BottleFlip::Phase::Flying) << "hold " << hold;
        const int waited = FramesUntil([&] { return bottle.phase() != BottleFlip::Phase::Flying; }, 1200);
        EXPECT_GE(waited, 0) << "hold " << hold << ": still flying";
        const BottleFlip::Result result = bottle.result();
        bottle.SetBack();
        return result;
    }
    const game::FlipSetup& LevelSetup(int index) {
        auto* stage = engine::GameObject::Find("Stage")->GetComponent<game::ChallengeStage>();
        return stage->levels.at(static_cast<std::size_t>(index));
    }
    BottleFlip& Bottle() { return *engine::GameObject::Find("Bottle")->GetComponent<BottleFlip>(); }
};

// Every hold from 0.5 to 2.0 s in steps of 0.05, as a player pressing at once
// from the level's start aim. A toss set back starts from the same state as the
// first, so a level is opened once; a moving table is opened afresh for each
// hold, so each toss meets it at the same point of its swing.
TEST_F(ShippedChallenge, NoHoldLandsOnMoreThanFiveLevelsInARow) {
    constexpr int kFirst = 50, kLast = 200, kStep = 5;  // hundredths of a second
    std::vector<std::vector<bool>> upright;  // [hold][level]
    upright.resize((kLast - kFirst) / kStep + 1, std::vector<bool>(kLevels));
    for (int level = 0; level < kLevels; ++level) {
        Open(level);
        const bool moving = LevelSetup(level).platformTravel != 0.0f;
        const float aim = LevelSetup(level).aim;
        for (std::size_t h = 0; h < upright.size(); ++h) {
            if (moving && h > 0) Open(level);
            upright[h][static_cast<std::size_t>(level)] = Toss((kFirst + kStep * static_cast<int>(h)) / 100.0, aim) ==
                                                          BottleFlip::Result::Upright;
        }
    }
    for (std::size_t h = 0; h < upright.size(); ++h) {
        std::ostringstream landed;
        int run = 0, longest = 0;
        for (int level = 0; level < kLevels; ++level) {
            run = upright[h][static_cast<std::size_t>(level)] ? run + 1 : 0;
            longest = std::max(longest, run);
            if (run > 0) landed << ' ' << level + 1;
        }
        const double hold = (kFirst + kStep * static_cast<int>(h)) / 100.0;
        EXPECT_LE(longest, kMostInARow) << "a hold of " << hold << " s lands on levels" << landed.str();
        RecordProperty("Hold" + std::to_string(kFirst + kStep * static_cast<int>(h)) + "cs", landed.str());
    }
}

// The hint of each level (shown on the power bar of the first ones) is a toss
// that lands, and no knife edge: a hold a frame or so either side lands too.
class HintTest : public ShippedChallenge, public ::testing::WithParamInterface<int> {};

TEST_P(HintTest, TheLevelsOwnHintLandsWithRoomEitherSide) {
    const int level = GetParam();
    Open(level);
    const game::FlipSetup setup = LevelSetup(level);
    const bool moving = setup.platformTravel != 0.0f;
    for (double off : {0.0, -0.02, 0.02}) {
        if (moving && off != 0.0) Open(level);
        EXPECT_EQ(Toss(setup.hintHold + off, setup.hintAim), BottleFlip::Result::Upright)
            << "hold " << setup.hintHold + off << " s at " << setup.hintAim << " degrees";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HintTest, ::testing::Range(0, kLevels),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace roomy_test
