// A decor room keeps what was placed: choices stored per level index and standing again
// on the next visit, the completion reward paid once, the room a completion opened.
#include <gtest/gtest.h>

#include <string>

#include "DecorWorld.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/LevelManager.h"
#include "game/decor/RoomLayout.h"

namespace roomy_test {
namespace {

using game::GameStateManager;
using game::LevelManager;
using game::Util;
namespace layout = game::room_layout;

// Runs the same steps against either controller, LevelManager or GameStateManager, chosen by the
// spec the room was opened with. Tests open a room, place pieces, and then look at the store or
// load the scene again to see what was kept.
class RoomLayoutTest : public DecorWorld {
protected:
    // Layout keeping is on by default here, and the closing shot is cut to 0.2 seconds so that
    // finishing a room takes few frames.
    static RoomSpec Spec(bool levelManager) {
        RoomSpec spec;
        spec.levelManager = levelManager;
        spec.keepsLayout = true;
        spec.cutSceneSeconds = 0.2;
        return spec;
    }
    // Opens the room under `levelIndex`, as the menu leaves it in the store.
    void Open(const RoomSpec& spec, int levelIndex) {
        // Remembered because Place, ClearLayout and Manager choose the controller by it; calling
        // them before Open would use a default spec.
        spec_ = spec;
        prefs.SetInt("CurrentlyActiveLevel", levelIndex);
        OpenRoom(spec);
    }
    // Loads the scene again without touching the store, so whatever stands afterwards was restored
    // from it.
    void Reopen() {
        ASSERT_TRUE(world->LoadScene("Room 1"));
        Frames(1);
    }
    // The order matters: the sprite click selects the spot, and the option click places a
    // variation at the selected spot.
    void Place(int object, int variation) {
        if (spec_.levelManager) {
            Controller<LevelManager>().OnSpriteClick(object);
            Controller<LevelManager>().OnUIListOptionClick(variation);
        } else {
            Controller<GameStateManager>().OnSpriteClick(object);
            Controller<GameStateManager>().OnUIListOptionClick(variation);
        }
    }
    void ClearLayout() {
        if (spec_.levelManager) Controller<LevelManager>().ClearLayout();
        else Controller<GameStateManager>().ClearLayout();
    }
    // Returns the common base type, so state can be read by field name whichever controller is in
    // use.
    const engine::Component& Manager() {
        if (spec_.levelManager) return Controller<LevelManager>();
        return Controller<GameStateManager>();
    }
    int Remaining() { return StateOf(Manager(), "remainingObjsInLevel").get<int>(); }
    bool CutSceneStarted() { return StateOf(Manager(), "cutSceneStarted").get<bool>(); }
    bool ModelShown(int object, int variation) {
        return Shown("Object " + std::to_string(object) + "/Variation " + std::to_string(variation));
    }
    // Places a piece at every spot and runs the closing shot to its end.
    void FurnishAndFinish() {
        for (int o = 0; o < spec_.objects; ++o) Place(o, 0);
        ASSERT_TRUE(CutSceneStarted());
        // A negative result means the state was not reached. The flag also turns true when the
        // reward was collected earlier, so this helper works for a second completion too.
        ASSERT_GE(FramesUntil([&] { return StateOf(Manager(), "completionPaid").get<bool>(); }), 0);
    }
    RoomSpec spec_;
};

class BothControllersTest : public RoomLayoutTest, public ::testing::WithParamInterface<bool> {};

// The parameter is true for LevelManager, which is tested under the studio's index, and false for
// GameStateManager under index 4.
TEST_P(BothControllersTest, ChoicesStandAgainWhenTheRoomReopensAndOnlyEmptySpotsCount) {
    const int level = GetParam() ? Util::kStudioLevelIndex : 4;
    Open(Spec(GetParam()), level);
    Place(0, 1);
    Place(2, 2);
    Place(2, 0);  // changed its mind: the last choice is the one kept
    EXPECT_EQ(Stored(layout::PlacedKey(level, 0)), 1);
    EXPECT_EQ(Stored(layout::PlacedKey(level, 2)), 0);
    // A spot left empty has no key at all, which keeps it distinct from a stored variation 0.
    EXPECT_FALSE(prefs.HasKey(layout::PlacedKey(level, 1)));

    Reopen();
    EXPECT_TRUE(ModelShown(0, 1));
    EXPECT_FALSE(ModelShown(0, 0));
    EXPECT_TRUE(ModelShown(2, 0));
    EXPECT_FALSE(ModelShown(2, 2));
    for (int v = 0; v < 3; ++v) EXPECT_FALSE(ModelShown(1, v)) << v;
    EXPECT_FALSE(Shown("Marker 0"));
    EXPECT_TRUE(Shown("Marker 1"));
    EXPECT_FALSE(Shown("Marker 2"));
    // Three spots minus the two restored ones. The restored pieces must count as placed, or the
    // room could not be finished by filling the last spot.
    EXPECT_EQ(Remaining(), 1);
    EXPECT_EQ(TextOf("Remaining"), GetParam() ? "ITEMS REMAINING : 1" : "1");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown("List " + std::to_string(i))) << i;
    EXPECT_FALSE(CutSceneStarted());

    // The one empty spot left finishes the room.
    Place(1, 0);
    EXPECT_TRUE(CutSceneStarted());
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Controllers, BothControllersTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "LevelManager" : "GameStateManager");
});

// An entry stored for spot 1 of one room, the room then opened, and what should stand there.
struct StoredCase {
    const char* name;
    int storedLevel;
    int storedValue;  // for object 1
    int openedLevel;
    int standing;  // the variation standing at spot 1 then, -1 for none
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredLayoutTest : public RoomLayoutTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLayoutTest, OnlyAStoredVariationOfThisRoomThatExistsIsPlaced) {
    prefs.SetInt(layout::PlacedKey(GetParam().storedLevel, 1), GetParam().storedValue);
    Open(Spec(false), GetParam().openedLevel);
    // Comparing with -1 is false for each variation, so this one line also covers the cases where
    // nothing may stand.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(ModelShown(1, v), v == GetParam().standing) << v;
    EXPECT_EQ(Shown("Marker 1"), GetParam().standing < 0);
    // A rejected entry leaves the spot open: its marker shows and all three spots remain to be
    // filled.
    EXPECT_EQ(Remaining(), GetParam().standing < 0 ? 3 : 2);
    EXPECT_EQ(Errors(), 0u);
}

// Variations run from 0 to 2, so 3 is the first value past the end. The negative value must not be
// used as an index either, and neither bad value may log an error.
INSTANTIATE_TEST_SUITE_P(Stored, StoredLayoutTest,
                         ::testing::Values(StoredCase{"ThisRoom", 4, 2, 4, 2}, StoredCase{"AnotherRoom", 4, 2, 5, -1},
                                           StoredCase{"TheStudioIsNotRoomZero", Util::kStudioLevelIndex, 1, 0, -1},
                                           StoredCase{"BeyondTheVariations", 4, 3, 4, -1},
                                           StoredCase{"Negative", 4, -2, 4, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomLayoutTest, AControllerThatKeepsNoLayoutStoresAndRestoresNothing) {
    // Stored beforehand so that a wrongly restored piece would show, as spot 2 would lose its
    // marker and only two spots would remain.
    prefs.SetInt(layout::PlacedKey(0, 2), 1);
    RoomSpec spec = Spec(false);
    spec.keepsLayout = false;  // the tutorial, played under the chosen room's index
    Open(spec, 0);
    EXPECT_TRUE(Shown("Marker 2"));
    EXPECT_EQ(Remaining(), 3);
    Place(0, 1);
    EXPECT_FALSE(prefs.HasKey(layout::PlacedKey(0, 0)));
}

TEST_F(RoomLayoutTest, AFinishedRoomPaysOnceReopensFurnishedAndPaysNothingWhenFurnishedAgain) {
    RoomSpec spec = Spec(false);
    // This level number gives a reward of 600, which brings the starting 1000 coins to 1600.
    spec.levelNum = 3;
    Open(spec, 2);
    FurnishAndFinish();
    EXPECT_EQ(Util::coinsAmount, 1600);
    EXPECT_EQ(Stored("_COINS"), 1600);
    EXPECT_EQ(Stored(layout::RewardPaidKey(2)), 1);
    EXPECT_EQ(TextOf("Reward"), "+600 coins");

    // Reopened: furnished, nothing to finish; a change of piece starts no closing shot.
    Reopen();
    EXPECT_EQ(Remaining(), 0);
    EXPECT_FALSE(Shown("CompletePanel"));
    // Swapping a piece in a furnished room leaves nothing remaining, just as the final placement
    // does, yet it must not count as a completion.
    Place(1, 2);
    EXPECT_TRUE(ModelShown(1, 2));
    EXPECT_FALSE(CutSceneStarted());
    EXPECT_TRUE(Shown("MainPanel"));
    // Thirty frames outlast the 0.2 second shot, so a closing shot started by mistake would have
    // paid by now.
    Frames(30);
    EXPECT_EQ(Util::coinsAmount, 1600);

    // Emptied and furnished again: the room completes as before, but pays nothing.
    ClearLayout();
    // The spots are filled again only after a reload, which builds the room from the emptied
    // store. The paid mark must survive the clearing, or the second completion would pay again.
    Reopen();
    EXPECT_EQ(Remaining(), 3);
    EXPECT_TRUE(Shown("Marker 1"));
    FurnishAndFinish();
    EXPECT_TRUE(Shown("CompletePanel"));
    EXPECT_EQ(Util::coinsAmount, 1600);
    EXPECT_EQ(Stored("_COINS"), 1600);
    EXPECT_EQ(TextOf("Reward"), "Reward collected before");
    // Finishing room 2 has opened room 3; the status belongs to the following index.
    EXPECT_EQ(Stored(Util::LevelStatusKey(0, 3)), 1);
}

TEST_F(RoomLayoutTest, TheStudioPaysOnceUnderItsOwnIndex) {
    RoomSpec spec = Spec(true);
    spec.levelNum = 1;
    Open(spec, Util::kStudioLevelIndex);
    FurnishAndFinish();
    // Level number 1 pays 200 on top of the starting 1000.
    EXPECT_EQ(Util::coinsAmount, 1200);
    EXPECT_EQ(Stored(layout::RewardPaidKey(Util::kStudioLevelIndex)), 1);
    // The studio shares neither its reward mark nor its layout with room 0, so finishing it leaves
    // room 0's reward to be earned.
    EXPECT_FALSE(prefs.HasKey(layout::RewardPaidKey(0)));
    ClearLayout();
    Reopen();
    FurnishAndFinish();
    EXPECT_EQ(Util::coinsAmount, 1200);
    EXPECT_EQ(TextOf("Reward"), "Reward collected before");
}

TEST_F(RoomLayoutTest, ClearingEmptiesEverySpotOfThisRoomOnly) {
    Open(Spec(false), 3);
    Place(0, 0);
    Place(1, 1);
    // Another room's entry, written before the clearing, to show that it is left in place.
    prefs.SetInt(layout::PlacedKey(4, 0), 2);
    ClearLayout();
    EXPECT_FALSE(prefs.HasKey(layout::PlacedKey(3, 0)));
    EXPECT_FALSE(prefs.HasKey(layout::PlacedKey(3, 1)));
    EXPECT_EQ(Stored(layout::PlacedKey(4, 0)), 2);
}

// The finished room's index, whether the one after it was already open, and which room should be
// noted.
struct OpenedCase {
    const char* name;
    int level;
    bool nextOpenBefore;
    int noted;  // the room noted as newly opened, -1 for none
};
void PrintTo(const OpenedCase& c, std::ostream* os) { *os << c.name; }

class NewlyOpenedTest : public RoomLayoutTest, public ::testing::WithParamInterface<OpenedCase> {};

TEST_P(NewlyOpenedTest, ACompletionNotesTheRoomItOpensOnlyWhenItWasLocked) {
    // A status of 1 under the next index marks that room as open before this completion.
    if (GetParam().nextOpenBefore) prefs.SetInt(Util::LevelStatusKey(0, GetParam().level + 1), 1);
    Open(Spec(false), GetParam().level);
    FurnishAndFinish();
    EXPECT_EQ(layout::NewlyOpened(), GetParam().noted);
}

// Finishing room 2 notes room 3 only if it was still locked. Room 7 has no successor, so it notes
// nothing even though no following room was marked open.
INSTANTIATE_TEST_SUITE_P(Completions, NewlyOpenedTest,
                         ::testing::Values(OpenedCase{"NextLocked", 2, false, 3},
                                           OpenedCase{"NextAlreadyOpen", 2, true, -1},
                                           OpenedCase{"TheLastRoomOpensNone", 7, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
