// Variation ownership: the free first variation, the overlays and the coin purchase.
#include <gtest/gtest.h>

#include "DecorWorld.h"
#include "engine/core/SceneEvent.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/ListsLockUnlock.h"
#include "game/decor/RoomLayout.h"
#include "engine/ui/Toast.h"

namespace roomy_test {
namespace {

using game::ListsLockUnlock;
using game::Util;

// Helpers over the room that DecorWorld opens: they reach the component under test, read a lock's
// visibility and select an object as a tap on it would. The tests compare what the player sees,
// through Locked, with what is stored under the VariationKey names, since either can be wrong
// alone.
class ListsLockUnlockTest : public DecorWorld {
public:
    // Looks the component up on each call rather than keeping a reference, because tests here
    // reload the scene. Both lookups are dereferenced unchecked, so a scene with a "Locks" object
    // must be open.
    ListsLockUnlock& Locks() { return *Obj("Locks")->GetComponent<ListsLockUnlock>(); }
    // Builds the path of the lock icon from the two indexes: Locked(2, 1) asks whether "List
    // 2/Button 1/Lock" is shown.
    bool Locked(int object, int variation) {
        return Shown("List " + std::to_string(object) + "/Button " + std::to_string(variation) + "/Lock");
    }
    // Selection goes through the controller's sprite click. Where the controller object carries no
    // GameStateManager this does nothing, and a test must set Util::currentSelectedObjectIndex
    // itself.
    void Select(int object) {
        if (auto* gsm = Obj("Controller")->GetComponent<game::GameStateManager>()) gsm->OnSpriteClick(object);
    }
};

TEST_F(ListsLockUnlockTest, AFirstVisitOwnsVariationZeroOfEveryObjectAndNothingElse) {
    // Stored before the room opens, so that the component picks the index up on opening; the last
    // check reads it back as 2.
    prefs.SetInt("CurrentlyActiveLevel", 2);
    OpenRoom({});
    for (int o = 0; o < 3; ++o) {
        EXPECT_EQ(Stored(Util::VariationKey(2, o, 0)), 1) << o;
        EXPECT_FALSE(Locked(o, 0)) << o;
        for (int v = 1; v < 3; ++v) {
            EXPECT_TRUE(Locked(o, v)) << o << "," << v;
            // The key must be absent, not merely 0: opening a room writes ownership for variation
            // 0 alone.
            EXPECT_FALSE(prefs.HasKey(Util::VariationKey(2, o, v))) << o << "," << v;
        }
    }
    EXPECT_EQ(StateOf(Locks(), "currentActiveLevel"), 2);
}

// A starting balance and whether it is enough for the purchase.
struct BuyCase {
    int coins;
    bool bought;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case prints as "99 coins"
// instead of raw bytes.
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.coins << " coins"; }

class BuyTest : public ListsLockUnlockTest, public ::testing::WithParamInterface<BuyCase> {};

// Buys variation 1 of object 2 under level index 1 and follows the effect through the balance in
// memory, the stored balance, the ownership key, the lock icon and the coin label.
TEST_P(BuyTest, AVariationCostsOneHundredCoinsAndABalanceBelowThatBuysNothing) {
    prefs.SetInt("CurrentlyActiveLevel", 1);
    OpenRoom({});
    // The balance exists twice, in memory and under "_COINS", and both copies start equal here.
    // They are set after the room has opened, so the label still shows the 1000 it was given
    // before.
    Util::coinsAmount = GetParam().coins;
    prefs.SetInt("_COINS", GetParam().coins);
    Select(2);
    Locks().OnBuyOptionClick(1);
    // With 100 coins 0 are left and with 1000 coins 900; 99 and 0 stay as they were.
    const int left = GetParam().bought ? GetParam().coins - 100 : GetParam().coins;
    EXPECT_EQ(Util::coinsAmount, left);
    EXPECT_EQ(Stored("_COINS"), left);
    EXPECT_EQ(Stored(Util::VariationKey(1, 2, 1), 0), GetParam().bought ? 1 : 0);
    EXPECT_EQ(Locked(2, 1), !GetParam().bought);
    // A refused purchase leaves the label alone, so even the 99 coin case still reads "1000",
    // while buying from 1000 gives "900".
    EXPECT_EQ(TextOf("Coins"), GetParam().bought ? std::to_string(left) : "1000");  // refreshed through the controller
    EXPECT_TRUE(Locked(1, 1));  // only the selected object's variation
    EXPECT_TRUE(Locked(2, 2));
}

// 100 and 99 stand on either side of the price, so a comparison that is off by one fails one of
// them.
INSTANTIATE_TEST_SUITE_P(Balances, BuyTest,
                         ::testing::Values(BuyCase{100, true}, BuyCase{99, false}, BuyCase{1000, true},
                                           BuyCase{0, false}),
                         [](const ::testing::TestParamInfo<BuyCase>& info) {
                             // The suffix must be unique within the suite and hold only letters,
                             // digits or underscores; 100 gives "100Coins".
                             return std::to_string(info.param.coins) + "Coins";
                         });

// Uses one scene under two level indexes, which shows that ownership follows the stored index and
// not the scene's name.
TEST_F(ListsLockUnlockTest, OwnershipBelongsToOneLevelIndexAndSurvivesAReload) {
    prefs.SetInt("CurrentlyActiveLevel", 0);
    OpenRoom({});
    Select(1);
    Locks().OnBuyOptionClick(2);
    // The key is spelled out here instead of being built by Util::VariationKey, so a change of the
    // format, which would orphan existing purchases, fails this test. Later steps depend on the
    // purchase, hence ASSERT.
    ASSERT_EQ(Stored("Level0Object1VariationPrefab2"), 1);

    ASSERT_TRUE(world->LoadScene("Room 1"));  // the same scene again
    Frames(1);
    EXPECT_FALSE(Locked(1, 2));  // from the first frame on
    EXPECT_TRUE(Locked(1, 1));

    // Only the index changes, the scene stays the same. Object 1's variation 2, bought under index
    // 0, must be locked again, and the first visit under index 1 grants its own variation 0.
    prefs.SetInt("CurrentlyActiveLevel", 1);
    ASSERT_TRUE(world->LoadScene("Room 1"));
    Frames(1);
    EXPECT_TRUE(Locked(1, 2));
    EXPECT_FALSE(prefs.HasKey("Level1Object1VariationPrefab2"));
    EXPECT_EQ(Stored("Level1Object1VariationPrefab0"), 1);
}

// Three calls lead to a single charge: 1000 - 100 = 900. The repeat and the free variation must
// leave both copies of the balance untouched.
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
    // Called by name through engine::CallMethod, which reports the failure as false and an error
    // line. The lists hold variations 0 to 2, so 3 is the first index past the end.
    EXPECT_FALSE(engine::CallMethod(Locks(), "OnBuyOptionClick", engine::Value(3)));
    // Here the variation is valid but the selected object is not, as only objects 0 to 2 have
    // lists. Together with the call above this makes the two errors counted below.
    Util::currentSelectedObjectIndex = 7;  // left over from another scene
    EXPECT_FALSE(engine::CallMethod(Locks(), "OnBuyOptionClick", engine::Value(1)));
    EXPECT_EQ(Errors(), 2u);
    EXPECT_EQ(Util::coinsAmount, 1000);
    // The key's absence proves that no balance was written at all, which a comparison with 1000
    // alone could not tell from a rewrite of the same amount.
    EXPECT_FALSE(prefs.HasKey("_COINS"));
    EXPECT_FALSE(prefs.HasKey(Util::VariationKey(0, 0, 3)));
    EXPECT_FALSE(prefs.HasKey(Util::VariationKey(0, 7, 1)));
}

TEST_F(ListsLockUnlockTest, WithoutTheDecorControllerAPaidPurchaseStillUnlocks) {
    RoomSpec spec;
    spec.decorController = false;
    OpenRoom(spec);
    // Without the decor controller there is no sprite click to select an object, so the index is
    // set directly. The purchase must then charge, store and unlock without a controller to
    // refresh the label.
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

// A locked piece is offered before it is bought: only the offer's own button, tapped
// once the offer has stood a moment, spends coins.
struct OfferCase {
    // Becomes the test's name suffix, so it must be unique and free of spaces.
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // It takes the base fixture since OfferTest is declared only after this struct.
    void (*play)(ListsLockUnlockTest& t);
    bool bought;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

// Gives the case lambdas public calls to drive an offer with, as they are not members of the
// fixture. Casting their argument down to OfferTest is valid because the test body passes *this.
class OfferTest : public ListsLockUnlockTest, public ::testing::WithParamInterface<OfferCase> {
public:
    void Offer(int v) { Locks().OfferBuy(v); }
    void Confirm(int v) { Locks().ConfirmBuy(v); }
    void Pick(int object) { Select(object); }
    // Long enough for an offer to accept its confirmation, in contrast to Step, whose single frame
    // is not.
    void Wait() { Frames(20); }  // a third of a second
    void CloseLists() { Obj("Controller")->GetComponent<game::GameStateManager>()->DisableAllUILists(); }
    void Step() { Frames(1); }
};

// Object 2 is selected before the case plays, so cases that do not pick a spot work on that one.
// The checks concern variation 1 there; variation 2 must stay locked even in the case that offers
// it.
TEST_P(OfferTest, OnlyAConfirmedOfferBuys) {
    OpenRoom({});
    Select(2);
    GetParam().play(*this);
    const bool bought = GetParam().bought;
    EXPECT_EQ(Util::coinsAmount, bought ? 900 : 1000);
    EXPECT_EQ(Stored(Util::VariationKey(0, 2, 1), 0), bought ? 1 : 0);
    EXPECT_EQ(Locked(2, 1), !bought);
    EXPECT_TRUE(Locked(2, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Taps, OfferTest,
    ::testing::Values(OfferCase{"ConfirmedAfterAMoment",
                                [](ListsLockUnlockTest& t) {
                                    auto& o = static_cast<OfferTest&>(t);
                                    o.Offer(1);
                                    o.Wait();
                                    o.Confirm(1);
                                },
                                true},
                      OfferCase{"TheOfferAlone", [](ListsLockUnlockTest& t) { static_cast<OfferTest&>(t).Offer(1); },
                                false},
                      OfferCase{"ADoubleTapOnTheOffer",
                                [](ListsLockUnlockTest& t) {
                                    // The confirm comes one frame after the offer, as the second
                                    // tap of a double tap would, and must be ignored.
                                    auto& o = static_cast<OfferTest&>(t);
                                    o.Offer(1);
                                    o.Step();
                                    o.Confirm(1);
                                },
                                false},
                      OfferCase{"AConfirmWithoutAnOffer",
                                [](ListsLockUnlockTest& t) { static_cast<OfferTest&>(t).Confirm(1); }, false},
                      OfferCase{"AConfirmOfAnotherPiece",
                                [](ListsLockUnlockTest& t) {
                                    // The wait is long enough, so only the mismatch between
                                    // offered variation 2 and confirmed variation 1 can stop the
                                    // purchase.
                                    auto& o = static_cast<OfferTest&>(t);
                                    o.Offer(2);
                                    o.Wait();
                                    o.Confirm(1);
                                },
                                false},
                      OfferCase{"TheOfferOfAnotherSpot",
                                [](ListsLockUnlockTest& t) {
                                    // The variation index is 1 both times, but the offer was made
                                    // at spot 0 and the confirm comes at spot 2. Comparing the
                                    // variation alone would wrongly buy here.
                                    auto& o = static_cast<OfferTest&>(t);
                                    o.Pick(0);
                                    o.Offer(1);
                                    o.Pick(2);
                                    o.Wait();
                                    o.Confirm(1);
                                },
                                false},
                      OfferCase{"AnOfferWhoseListClosed",
                                [](ListsLockUnlockTest& t) {
                                    // Closing the lists ends the offer. Selecting the same spot
                                    // again and waiting must not revive it, although spot,
                                    // variation and elapsed time would all fit.
                                    auto& o = static_cast<OfferTest&>(t);
                                    o.Offer(1);
                                    o.CloseLists();
                                    o.Step();
                                    o.Pick(2);
                                    o.Wait();
                                    o.Confirm(1);
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListsLockUnlockTest, AnOfferShowsItsConfirmUntilBoughtOrReplaced) {
    OpenRoom({});
    Select(1);
    Locks().OfferBuy(1);
    EXPECT_TRUE(Shown("List 1/Button 1/Confirm"));
    Locks().OfferBuy(2);  // another piece: one offer at a time
    EXPECT_FALSE(Shown("List 1/Button 1/Confirm"));
    EXPECT_TRUE(Shown("List 1/Button 2/Confirm"));
    Frames(20);
    // The waiting frames before this are needed: a confirm that follows its offer at once does not
    // buy.
    Locks().ConfirmBuy(2);
    EXPECT_FALSE(Shown("List 1/Button 2/Confirm"));
    EXPECT_FALSE(Locked(1, 2));
    Locks().OfferBuy(2);  // owned now: nothing to offer
    Locks().OfferBuy(0);
    EXPECT_FALSE(Shown("List 1/Button 2/Confirm"));
    EXPECT_FALSE(Shown("List 1/Button 0/Confirm"));
    // The value -1 means that no offer is open. Neither the piece just bought nor the free one may
    // start a new offer.
    EXPECT_EQ(StateOf(Locks(), "offerObject"), -1);
}

TEST_F(ListsLockUnlockTest, WithTooFewCoinsThereIsNoOfferButANote) {
    OpenRoom({});
    // Only the balance in memory is lowered, one coin below the price, and that must be enough to
    // refuse the offer.
    Util::coinsAmount = 99;
    Select(0);
    Locks().OfferBuy(1);
    EXPECT_FALSE(Shown("List 0/Button 1/Confirm"));
    EXPECT_EQ(StateOf(Locks(), "offerObject"), -1);
    // ASSERT rather than EXPECT, because the next line dereferences the toast.
    ASSERT_NE(engine::Toast::Visible(), nullptr);
    EXPECT_EQ(engine::Toast::Visible()->text(), Util::kNotEnoughCoins);
}

TEST_F(ListsLockUnlockTest, ThePlacedPieceOfEverySpotIsMarkedAsStored) {
    // Both entries are stored before opening, so the marks checked first come from the store. Of
    // the nine buttons just List 1/Button 2 may be marked; the entry for room 1 must not mark List
    // 0/Button 1.
    prefs.SetInt(game::room_layout::PlacedKey(0, 1), 2);
    prefs.SetInt(game::room_layout::PlacedKey(1, 0), 1);  // another room's
    OpenRoom({});
    for (int o = 0; o < 3; ++o) {
        for (int v = 0; v < 3; ++v) {
            const std::string chosen = "List " + std::to_string(o) + "/Button " + std::to_string(v) + "/Chosen";
            EXPECT_EQ(Shown(chosen), o == 1 && v == 2) << chosen;
        }
    }
    RoomSpec keeps;
    // The controller has to keep its layout for the click below to be stored. RefreshChosen then
    // moves the mark of spot 1 from variation 2 to variation 0.
    keeps.keepsLayout = true;
    OpenRoom(keeps);
    Select(1);
    Obj("Controller")->GetComponent<game::GameStateManager>()->OnUIListOptionClick(0);
    Locks().RefreshChosen();
    EXPECT_TRUE(Shown("List 1/Button 0/Chosen"));
    EXPECT_FALSE(Shown("List 1/Button 2/Chosen"));
}

}  // namespace
}  // namespace roomy_test
