// The progress store's keys, defaults and write guards, and the global flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/detail/PreferenceStore.h"
#include "game/core/Util.h"
#include "tests/support/ScopedApplicationSettings.h"
#include "tests/support/ScopedGlobalFlags.h"

namespace roomy_test {
namespace {

using engine::PlayerPrefs;
using game::Util;

// Runs the Util getters and setters against an in-memory preference store that the fixture
// installs behind PlayerPrefs, so a test can write through Util and inspect the raw keys, or plant
// raw values and read them through Util. The coin balance lives in two places, the static
// Util::coinsAmount and the "_COINS" key, and several tests depend on telling them apart. The
// tables cover the write guards and the coin arithmetic, and the last test checks the random range
// without the fixture.
class UtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        PlayerPrefs::Install(&store);
    }
    void TearDown() override {
        // PlayerPrefs was given the address of a fixture member, so it must let go of it before
        // the fixture is destroyed.
        PlayerPrefs::Install(nullptr);
        engine::Log::SetEcho(true);
    }
    ScopedApplicationSettings application;  // developer mode, which the K-key wipe needs
    ScopedGlobalFlags flags;                // the coins in memory
    engine::PreferenceStore store;          // in memory
};

// GoogleTest builds a new fixture for each test, so no key is set here and each value comes from a
// getter's own fallback.
TEST_F(UtilTest, AFreshStoreReadsTheDefaults) {
    EXPECT_EQ(Util::GetCoins(), 1000);
    EXPECT_TRUE(Util::GetFirst());
    for (int mode = 0; mode < 2; ++mode) {
        for (int level = 0; level < 8; ++level) EXPECT_EQ(Util::GetLevelStatus(mode, level), 0);
    }
    EXPECT_EQ(Util::GetLevelRating(12), 0);
    EXPECT_EQ(Util::GetCurrentlyActiveLevelIndex(), 0);
    EXPECT_EQ(Util::GetNextActiveLevelIndex(), 0);
    EXPECT_EQ(Util::GetCurrentObjectVariation(1, 5, 2), 0);
    EXPECT_TRUE(store.values().empty());  // reading writes nothing
}

// The write is kept as a callable because the rows are built before any fixture exists; it must
// run in the test body, once SetUp has installed the store.
struct WriteCase {
    const char* name;
    std::function<void()> write;
    const char* key;
    int stored;  // -99: the key must stay absent
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from UtilTest.
class UtilWriteTest : public UtilTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(UtilWriteTest, StoresUnderTheKeyWithItsGuard) {
    GetParam().write();
    if (GetParam().stored == -99) {
        EXPECT_FALSE(store.HasKey(GetParam().key));
    } else {
        // Several rows expect a stored 0, which a fallback for a missing key could imitate, so the
        // key's presence is checked first.
        ASSERT_TRUE(store.HasKey(GetParam().key));
        EXPECT_EQ(store.GetInt(GetParam().key), GetParam().stored);
    }
}

// The guards differ. A rating outside 0 to 3 is still written, as 0, so both -2 and 4 store 0. A
// next level outside 1 to 39 or a negative current level writes nothing, yet 0 is a valid current
// level.
INSTANTIATE_TEST_SUITE_P(
    Keys, UtilWriteTest,
    ::testing::Values(WriteCase{"Rating3", [] { Util::SetLevelRating(4, 3); }, "LevelRating4", 3},
                      WriteCase{"Rating0", [] { Util::SetLevelRating(4, 0); }, "LevelRating4", 0},
                      WriteCase{"RatingNegative", [] { Util::SetLevelRating(4, -2); }, "LevelRating4", 0},
                      WriteCase{"RatingTooHigh", [] { Util::SetLevelRating(4, 4); }, "LevelRating4", 0},
                      WriteCase{"Next39", [] { Util::SetNextActiveLevel(39); }, "NextActiveLevel", 39},
                      WriteCase{"Next1", [] { Util::SetNextActiveLevel(1); }, "NextActiveLevel", 1},
                      WriteCase{"Next0", [] { Util::SetNextActiveLevel(0); }, "NextActiveLevel", -99},
                      WriteCase{"Next40", [] { Util::SetNextActiveLevel(40); }, "NextActiveLevel", -99},
                      WriteCase{"Current0", [] { Util::SetCurrentlyActiveLevelIndex(0); }, "CurrentlyActiveLevel", 0},
                      WriteCase{"CurrentNegative", [] { Util::SetCurrentlyActiveLevelIndex(-1); },
                                "CurrentlyActiveLevel", -99},
                      WriteCase{"DecorStatus", [] { Util::SetLevelStatus(0, 3, 1); }, "Mode0LevelStatus3", 1},
                      WriteCase{"TrashStatus", [] { Util::SetLevelStatus(1, 0, 7); }, "Mode1LevelStatus0", 7},
                      WriteCase{"Variation", [] { Util::SetCurrentObjectVariation(1, 5, 2, 1); },
                                "Level1Object5VariationPrefab2", 1},
                      WriteCase{"FirstFalse", [] { Util::SetFirst(false); }, "_First", 0},
                      WriteCase{"FirstTrue", [] { Util::SetFirst(true); }, "_First", 1},
                      WriteCase{"CoinsStoreTheBalanceNotTheArgument",
                                [] {
                                    // SetCoins saves whatever balance is in memory, so the balance
                                    // has to be set before the call; the 5 is ignored.
                                    Util::coinsAmount = 1200;
                                    Util::SetCoins(5);
                                },
                                "_COINS", 1200}),
    [](const auto& info) { return std::string(info.param.name); });

// The table starts from an empty store and shows that a refused write adds no key; here a refused
// write must not erase or reset a value already there.
TEST_F(UtilTest, GuardsLeaveThePreviousValueInPlace) {
    Util::SetNextActiveLevel(12);
    Util::SetNextActiveLevel(40);
    EXPECT_EQ(Util::GetNextActiveLevelIndex(), 12);
    Util::SetCurrentlyActiveLevelIndex(5);
    Util::SetCurrentlyActiveLevelIndex(-3);
    EXPECT_EQ(Util::GetCurrentlyActiveLevelIndex(), 5);
}

TEST_F(UtilTest, AnIndexOutsideAModesLevelsReadsAsItsFirst) {
    // The key is shared by the modes: a challenge's 39 read by a six-level mode.
    EXPECT_EQ(Util::GetCurrentlyActiveLevelIndex(6), 0) << "absent";
    // With 6 levels the valid indices are 0 to 5, so 5 reads as 5 while 6, 39 and -2 read as 0.
    for (const auto& [stored, read] : std::vector<std::pair<int, int>>{{0, 0}, {5, 5}, {6, 0}, {39, 0}, {-2, 0}}) {
        // Written straight to the store, because the setter would refuse the -2.
        store.SetInt("CurrentlyActiveLevel", stored);
        EXPECT_EQ(Util::GetCurrentlyActiveLevelIndex(6), read) << stored;
        EXPECT_EQ(Util::GetCurrentlyActiveLevelIndex(), stored) << "the stored value itself is kept";
    }
}

TEST_F(UtilTest, FirstRunIsPendingOnlyForOneOrNothing) {
    for (const auto& [value, first] :
         std::vector<std::pair<int, bool>>{{0, false}, {2, false}, {-1, false}, {1, true}}) {
        // SetFirst stores only 0 or 1, so the other values are planted directly. Only an exact 1
        // counts as a pending first run, not any nonzero value.
        store.SetInt("_First", value);
        EXPECT_EQ(Util::GetFirst(), first) << value;
    }
}

TEST_F(UtilTest, TheWipeDeletesEveryKeyAndLeavesMemoryAlone) {
    engine::Application::SetDeveloperMode(true);
    Util::coinsAmount = 1500;
    // Creates the "_COINS" key with 1500, the balance in memory. After the wipe GetCoins falls
    // back to 1000 while coinsAmount stays at 1500.
    Util::SetCoins(0);
    // A key that none of the setters in the table writes, showing that the wipe empties the whole
    // store.
    store.SetInt("AmazonAds", 1);
    // Marks the current place in the log, so that a wipe line from an earlier test is not counted.
    const std::size_t since = engine::Log::NextSequence();
    Util::DeleteAllPrefs(true);
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(Util::coinsAmount, 1500);
    EXPECT_EQ(Util::GetCoins(), 1000);
    EXPECT_TRUE(engine::Log::Contains(Util::kWipeLogLine, since));
    // An unchanged sequence number means that the call with false logged nothing at all, not just
    // no wipe line.
    const std::size_t quiet = engine::Log::NextSequence();
    Util::DeleteAllPrefs(false);
    EXPECT_EQ(engine::Log::NextSequence(), quiet);
}

TEST_F(UtilTest, TheKKeyWipeDoesNothingOutsideDeveloperMode) {
    engine::Application::SetDeveloperMode(false);
    store.SetInt("_COINS", 5000);
    const std::size_t since = engine::Log::NextSequence();
    Util::DeleteAllPrefs(true);
    // The fallback of 0 differs from the planted 5000, so a deleted key would fail here.
    EXPECT_EQ(store.GetInt("_COINS", 0), 5000);
    EXPECT_FALSE(engine::Log::Contains(Util::kWipeLogLine, since));
    Util::DeleteAllPrefs(false);  // the menu's own wipe is not a developer key
    EXPECT_TRUE(store.values().empty());
}

struct CoinCase {
    int balance;
    std::int64_t delta;
    int expected;
};
void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.balance << " coins, change " << c.delta; }

class UtilCoinTest : public UtilTest, public ::testing::WithParamInterface<CoinCase> {};

// Only the balance in memory is checked. The result must stop at the int limits instead of
// wrapping round.
TEST_P(UtilCoinTest, CoinArithmeticHoldsAtThe32BitLimits) {
    Util::coinsAmount = GetParam().balance;
    Util::AddCoins(GetParam().delta);
    EXPECT_EQ(Util::coinsAmount, GetParam().expected);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// The largest 64-bit value rather than the smallest, because its negation, used in a row below, is
// still representable.
constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();

// kMax - 100 plus 200 would pass the limit by 100 and is held at kMax, while kMax - 200 plus 200
// lands on it exactly. kMin plus kMax is -1, so opposite extremes must cancel without being
// clamped.
INSTANTIATE_TEST_SUITE_P(Table, UtilCoinTest,
                         ::testing::Values(CoinCase{1000, 200, 1200}, CoinCase{1000, -100, 900},
                                           CoinCase{kMax, 200, kMax}, CoinCase{kMax - 100, 200, kMax},
                                           CoinCase{kMax - 200, 200, kMax}, CoinCase{kMin, -100, kMin},
                                           CoinCase{kMin + 50, -100, kMin}, CoinCase{kMax, -kMax, 0},
                                           CoinCase{kMin, kMax, -1}, CoinCase{0, kHuge, kMax},
                                           CoinCase{kMax, -kHuge, kMin}, CoinCase{-5, 0, -5}));

TEST(UtilRandomTest, StaysWithinItsRange) {
    // Equal bounds return that bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(Util::GetRandomNumber(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 10000; ++i) {
        const float v = Util::GetRandomNumber(0.0f, 6.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 6.0f);
    }
}

}  // namespace
}  // namespace roomy_test
