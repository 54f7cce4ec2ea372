// Variation ownership: the free first variation, the overlays and the coin purchase.
#include <gtest/gtest.h>

#include "DecorWorld.h"
#include "engine/core/SceneEvent.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/ListsLockUnlock.h"

namespace roomy_test {
namespace {

using game::ListsLockUnlock;
using game::Util;

class ListsLockUnlockTest : public DecorWorld {
protected:
    ListsLockUnlock& Locks() { return *Obj("Locks")->GetComponent<ListsLockUnlock>(); }
    bool Locked(int object, int variation) {
        return Shown("List " + std::to_string(object) + "/Button " + std::to_string(variation) + "/Lock");
    }
    void Select(int object) {
        if (auto* gsm = Obj("Controller")->GetComponent<game::GameStateManager>()) gsm->OnSpriteClick(object);
    }
};

TEST_F(ListsLockUnlockTest, AFirstVisitOwnsVariationZeroOfEveryObjectAndNothingElse) {
    prefs.SetInt("CurrentlyActiveLevel", 2);
    OpenRoom({});
    for (int o = 0; o < 3; ++o) {
        EXPECT_EQ(Stored(Util::VariationKey(2, o, 0)), 1) << o;
        EXPECT_FALSE(Locked(o, 0)) << o;
        for (int v = 1; v < 3; ++v) {
            EXPECT_TRUE(Locked(o, v)) << o << "," << v;
            EXPECT_FALSE(prefs.HasKey(Util::VariationKey(2, o, v))) << o << "," << v;
        }
    }
    EXPECT_EQ(StateOf(Locks(), "currentActiveLevel"), 2);
}

struct BuyCase {
    int coins;
    bool bought;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.coins << " coins"; }

class BuyTest : public ListsLockUnlockTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, AVariationCostsOneHundredCoinsAndABalanceBelowThatBuysNothing) {
    prefs.SetInt("CurrentlyActiveLevel", 1);
    OpenRoom({});
    Util::coinsAmount = GetParam().coins;
    prefs.SetInt("_COINS", GetParam().coins);
    Select(2);
    Locks().OnBuyOptionClick(1);
    const int left = GetParam().bought ? GetParam().coins - 100 : GetParam().coins;
    EXPECT_EQ(Util::coinsAmount, left);
    EXPECT_EQ(Stored("_COINS"), left);
    EXPECT_EQ(Stored(Util::VariationKey(1, 2, 1), 0), GetParam().bought ? 1 : 0);
    EXPECT_EQ(Locked(2, 1), !GetParam().bought);
    EXPECT_EQ(TextOf("Coins"), GetParam().bought ? std::to_string(left) : "1000");  // refreshed through the controller
    EXPECT_TRUE(Locked(1, 1));  // only the selected object's variation
    EXPECT_TRUE(Locked(2, 2));
}

INSTANTIATE_TEST_SUITE_P(Balances, BuyTest,
                         ::testing::Values(BuyCase{100, true}, BuyCase{99, false}, BuyCase{1000, true},
                                           BuyCase{0, false}),
                         [](const ::testing::TestParamInfo<BuyCase>& info) {
                             return std::to_string(info.param.coins) + "Coins";
                         });

TEST_F(ListsLockUnlockTest, OwnershipBelongsToOneLevelIndexAndSurvivesAReload) {
    prefs.SetInt("CurrentlyActiveLevel", 0);
    OpenRoom({});
    Select(1);
    Locks().OnBuyOptionClick(2);
    ASSERT_EQ(Stored("Level0Object1VariationPrefab2"), 1);

    ASSERT_TRUE(world->LoadScene("Room 1"));  // the same scene again
    Frames(1);
    EXPECT_FALSE(Locked(1, 2));  // from the first frame on
    EXPECT_TRUE(Locked(1, 1));

    prefs.SetInt("CurrentlyActiveLevel", 1);
    ASSERT_TRUE(world->LoadScene("Room 1"));
    Frames(1);
    EXPECT_TRUE(Locked(1, 2));
    EXPECT_FALSE(prefs.HasKey("Level1Object1VariationPrefab2"));
    EXPECT_EQ(Stored("Level1Object1VariationPrefab0"), 1);
}

TEST_F(ListsLockUnlockTest, AVariationAlreadyOwnedIsNotChargedAgain) {
    OpenRoom({});
    Select(0);
    Locks().OnBuyOptionClick(1);
    Locks().OnBuyOptionClick(1);
    Locks().OnBuyOptionClick(0);  // the free one
    EXPECT_EQ(Util::coinsAmount, 900);
    EXPECT_EQ(Stored("_COINS"), 900);
    EXPECT_EQ(Stored(Util::VariationKey(0, 0, 1)), 1);
}

TEST_F(ListsLockUnlockTest, AnIndexOutsideTheListsChargesNothing) {
    OpenRoom({});
    Select(0);
    EXPECT_FALSE(engine::CallMethod(Locks(), "OnBuyOptionClick", engine::Value(3)));
    Util::currentSelectedObjectIndex = 7;  // left over from another scene
    EXPECT_FALSE(engine::CallMethod(Locks(), "OnBuyOptionClick", engine::Value(1)));
    EXPECT_EQ(Errors(), 2u);
    EXPECT_EQ(Util::coinsAmount, 1000);
    EXPECT_FALSE(prefs.HasKey("_COINS"));
    EXPECT_FALSE(prefs.HasKey(Util::VariationKey(0, 0, 3)));
    EXPECT_FALSE(prefs.HasKey(Util::VariationKey(0, 7, 1)));
}

TEST_F(ListsLockUnlockTest, WithoutTheDecorControllerAPaidPurchaseStillUnlocks) {
    RoomSpec spec;
    spec.decorController = false;
    OpenRoom(spec);
    Util::currentSelectedObjectIndex = 1;
    Locks().OnBuyOptionClick(2);
    EXPECT_EQ(Util::coinsAmount, 900);
    EXPECT_EQ(Stored(Util::VariationKey(0, 1, 2)), 1);
    EXPECT_FALSE(Locked(1, 2));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(ListsLockUnlockTest, DisableObjectHidesTheBuyControl) {
    OpenRoom({});
    Locks().DisableObject(Obj("List 0/Button 1"));
    EXPECT_FALSE(Shown("List 0/Button 1"));
}

}  // namespace
}  // namespace roomy_test
