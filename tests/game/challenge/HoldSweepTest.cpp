// The shipped challenge levels played by hold time alone: no single hold may
// land on more than five levels in a row, and every level lands the hold (and
// aim) its hint gives. Headless with the physics, the null renderer and the
// fixed step, as the automation's `toss` plays them.
#include <cmath>
#include <cstdio>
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

    // Opens level `index` fresh, aims, holds Space for `hold` seconds from the first
    // frame and runs until the toss is judged.
    BottleFlip::Result Play(int index, double hold, float aim) {
        prefs.SetInt("CurrentlyActiveLevel", index);
        EXPECT_TRUE(world->LoadScene("Challenge"));
        Frames(1);
        BottleFlip& bottle = Bottle();
        bottle.Aim(aim);
        keys.QueueKey(engine::KeyCode::Space, true);
        Frames(static_cast<int>(std::lround(hold * 60.0)));
        keys.QueueKey(engine::KeyCode::Space, false);
        Frames(1);
        EXPECT_EQ(bottle.phase(), BottleFlip::Phase::Flying) << "level " << index + 1 << ", hold " << hold;
        const int waited = FramesUntil([&] { return bottle.phase() != BottleFlip::Phase::Flying; }, 1200);
        EXPECT_GE(waited, 0) << "level " << index + 1 << ", hold " << hold << ": still flying";
        return bottle.result();
    }
    const game::FlipSetup& LevelSetup(int index) {
        auto* stage = engine::GameObject::Find("Stage")->GetComponent<game::ChallengeStage>();
        return stage->levels.at(static_cast<std::size_t>(index));
    }
    float StartAim(int index) {
        prefs.SetInt("CurrentlyActiveLevel", index);
        EXPECT_TRUE(world->LoadScene("Challenge"));
        Frames(1);
        return LevelSetup(index).aim;
    }
    BottleFlip& Bottle() { return *engine::GameObject::Find("Bottle")->GetComponent<BottleFlip>(); }
};

// Every 0.05 s from 0.5 to 2.0 s, one test each so they run side by side.
class HoldSweepTest : public ShippedChallenge, public ::testing::WithParamInterface<int> {};

TEST_P(HoldSweepTest, NoHoldLandsOnMoreThanFiveLevelsInARow) {
    const double hold = GetParam() / 100.0;
    std::ostringstream landed;
    int run = 0, longest = 0;
    for (int level = 0; level < kLevels; ++level) {
        const bool upright = Play(level, hold, StartAim(level)) == BottleFlip::Result::Upright;
        run = upright ? run + 1 : 0;
        longest = std::max(longest, run);
        if (upright) landed << ' ' << level + 1;
    }
    EXPECT_LE(longest, kMostInARow) << "a hold of " << hold << " s lands on levels" << landed.str();
    RecordProperty("landed", landed.str());
}

INSTANTIATE_TEST_SUITE_P(Holds, HoldSweepTest, ::testing::Range(50, 201, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Hold" + std::to_string(info.param) + "cs";
                         });

// The hint of each level (shown on the power bar of the first ones) is a toss that lands.
class HintTest : public ShippedChallenge, public ::testing::WithParamInterface<int> {};

TEST_P(HintTest, TheLevelsOwnHintLands) {
    const int level = GetParam();
    StartAim(level);
    const game::FlipSetup setup = LevelSetup(level);
    EXPECT_EQ(Play(level, setup.hintHold, setup.hintAim), BottleFlip::Result::Upright)
        << "hold " << setup.hintHold << " s at " << setup.hintAim << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Levels, HintTest, ::testing::Range(0, kLevels),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace roomy_test

namespace roomy_test {
namespace {

// Not a check: the tuning map behind the levels' hints. Run it by hand with
// --gtest_also_run_disabled_tests to print, for each level at its hint's aim,
// the holds (in hundredths of a second) that land.
TEST_F(ShippedChallenge, DISABLED_PrintLandingHolds) {
    for (int level = 0; level < kLevels; ++level) {
        StartAim(level);
        const float aim = LevelSetup(level).hintAim;
        std::ostringstream line;
        line << "level " << level + 1 << " at " << aim << ":";
        for (int hold = 50; hold <= 200; hold += 2) {
            if (Play(level, hold / 100.0, aim) == BottleFlip::Result::Upright) line << ' ' << hold;
        }
        std::printf("%s\n", line.str().c_str());
    }
}

}  // namespace
}  // namespace roomy_test
