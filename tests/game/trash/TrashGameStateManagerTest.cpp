// The trash controller: set-up, the bag and loose-item counting, completion and the level's navigation.
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "TrashWorld.h"
#include "engine/physics/Collider.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StarRow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/trash/FirstPersonRig.h"
#include "game/trash/PickFeedback.h"
#include "game/trash/PickableBag.h"
#include "game/trash/PickableObject.h"
#include "game/trash/TidyRating.h"

namespace roomy_test {
namespace {

using game::Util;

// Shared fixture for the cases below. Picks are sent as messages straight to the named object,
// skipping the aim's ray and reach, so a test can pick things that lie behind the camera or too
// far away. The names must match the "level.index" pattern that TrashScene writes.
class TrashGameStateManagerTest : public TrashWorld {
protected:
    void PickTrash(int level, int i) {
        Obj("Trash " + std::to_string(level) + "." + std::to_string(i))->SendMessage("Picked");
    }
    void PickBag(int level, int b) {
        Obj("Bag " + std::to_string(level) + "." + std::to_string(b))->SendMessage("PickedBag");
    }
    void PickLoose(int level, int i) {
        Obj("Item " + std::to_string(level) + "." + std::to_string(i))->SendMessage("PickedUpItem");
    }
    // Adds up visibility over bags 0 to bags - 1, so the result says how many are out but not
    // which ones.
    int BagsShown(int level, int bags) {
        int shown = 0;
        for (int b = 0; b < bags; ++b) shown += Shown("Bag " + std::to_string(level) + "." + std::to_string(b));
        return shown;
    }
    // Counts the strings the probe recorded. The scene binds the controller's OnLevelComplete
    // event to the probe with that same text as its argument, so a second firing shows up as 2.
    int Completions() const {
        return static_cast<int>(std::count(DecorEventProbe::Hits().begin(), DecorEventProbe::Hits().end(),
                                           std::string("OnLevelComplete")));
    }
};

TEST_F(TrashGameStateManagerTest, TheFirstFrameOpensTheStoredLevel) {
    engine::Time::timeScale = 0.0f;  // left paused by the previous scene
    TrashLevelSpec other;
    TrashLevelSpec played;
    played.toComplete = 4;
    played.perBag = 2;
    // The index goes into the CurrentlyActiveLevel preference before the scene loads, then one
    // frame runs. The played level sits between two default ones, so opening a neighbour by
    // mistake would show 6 instead of 4.
    Open({other, played, other}, 1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("CompletePanel"));
    EXPECT_TRUE(Shown("Room 1"));
    EXPECT_TRUE(Shown("Ins 1"));
    EXPECT_FALSE(Shown("Room 0"));
    EXPECT_FALSE(Shown("Ins 2"));
    EXPECT_FALSE(Shown("BagsIns"));
    // The label starts from noOfObjectsToComplete (4), not from the six trash items that lie in
    // the room.
    EXPECT_EQ(TextOf("Remaining"), "4");
    EXPECT_EQ(TextOf("Coins"), "1000");
    EXPECT_EQ(StateOf(Gsm(), "currentActiveLevel"), 1);
    EXPECT_EQ(StateOf(Gsm(), "noOfObjsPerBag"), 2);
    EXPECT_EQ(StateOf(Gsm(), "noOfTotalBags"), 2);
    // The screen name counts levels from one while the stored index counts from zero, so index 1
    // is reported as level 2.
    EXPECT_EQ(engine::GoogleAnalytics::instance->screens(), std::vector<std::string>{"Renovate Level : 2"});
    EXPECT_EQ(Errors(), 0u);
}

// The screen report: "Analytics Error" follows a report that failed, and only such a one.
struct Report {
    const char* what;
    bool client;         // the scene has its analytics client
    const char* later;   // a screen a binding reports after the first frame, or null
    const char* failed;  // the report that fails, or null
    // GoogleTest finds PrintTo by argument-dependent lookup and prints the row's label in failures
    // instead of its raw bytes. A friend function leaves the struct an aggregate, so the
    // brace-initialised rows still compile.
    friend void PrintTo(const Report& c, std::ostream* os) { *os << c.what; }
};

class TrashReportTest : public TrashGameStateManagerTest, public ::testing::WithParamInterface<Report> {};

// The first frame reports the level's screen by itself; a row may add a second report through the
// call a scene binding would make. The log is then checked for order as well as number, since the
// error has to follow the very report that failed.
TEST_P(TrashReportTest, AFailedReportWritesAnalyticsErrorAfterItsScreenAndPlayGoesOn) {
    const Report& c = GetParam();
    Open({TrashLevelSpec{}}, 0, c.client);
    if (c.later) Gsm().GoogleAnalytic(c.later);
    const std::vector<std::string> lines = LogSince();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Renovate Level : 1"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Analytics Error"), c.failed ? 1 : 0);
    if (c.failed) {
        EXPECT_EQ(LineAfter(c.failed), "Analytics Error");
    }
    if (c.client) {
        // An empty name must not reach the client's list, so even the row that reports one expects
        // just the level's own screen.
        EXPECT_EQ(engine::GoogleAnalytics::instance->screens(), std::vector<std::string>{"Renovate Level : 1"});
    }
    EXPECT_EQ(Errors(), 0u);
    // One ordinary pick, 6 down to 5, shows that a failed report did not stop the controller from
    // working.
    PickTrash(0, 0);
    EXPECT_EQ(TextOf("Remaining"), "5");
}

// Without a client, the report of the first frame itself fails. With one, that report succeeds and
// the empty name sent afterwards fails, so the error must follow an empty log entry.
INSTANTIATE_TEST_SUITE_P(Reports, TrashReportTest,
                         ::testing::Values(Report{"WithAClient", true, nullptr, nullptr},
                                           Report{"WithoutAClient", false, nullptr, "Renovate Level : 1"},
                                           Report{"AnEmptyScreenName", true, "", ""}),
                         [](const ::testing::TestParamInfo<Report>& info) { return std::string(info.param.what); });

// Counter and bags after each trash item, for per-bag counts and bag numbers.
struct BagPlay {
    const char* what;
    int perBag, bags, toComplete;
    std::vector<int> counter;     // the label after each item
    std::vector<int> bagsShown;   // bags visible after each item
    std::vector<bool> allOut;     // the bags-out step has run
    friend void PrintTo(const BagPlay& c, std::ostream* os) { *os << c.what; }
};

class BagPlayTest : public TrashGameStateManagerTest, public ::testing::WithParamInterface<BagPlay> {};

TEST_P(BagPlayTest, EachItemCountsDownAndBringsOutItsBag) {
    const BagPlay& play = GetParam();
    TrashLevelSpec spec;
    spec.items = static_cast<int>(play.counter.size()) + 1;  // one left lying when the bags come out
    spec.perBag = play.perBag;
    spec.bags = play.bags;
    spec.toComplete = play.toComplete;
    // The bags start locked with their colliders off, so finding them pickable at the end proves
    // that the bags-out step unlocked them.
    spec.bagsPickable = false;
    Open({spec});
    const std::size_t voices = audio.voiceCount();
    for (std::size_t i = 0; i < play.counter.size(); ++i) {
        PickTrash(0, static_cast<int>(i));
        SCOPED_TRACE(std::string(play.what) + ", item " + std::to_string(i));
        EXPECT_EQ(TextOf("Remaining"), std::to_string(play.counter[i]));
        EXPECT_EQ(BagsShown(0, play.bags), play.bagsShown[i]);
        EXPECT_EQ(StateOf(Gsm(), "allBagsActive"), play.allOut[i]);
        EXPECT_EQ(Shown("BagsIns"), play.allOut[i]);
        EXPECT_EQ(audio.voiceCount(), voices + i + 1);  // every item plays the pick sound
    }
    // The bags-out step hid every trash item, picked or not, and made every bag pickable.
    EXPECT_FALSE(Shown("Trash 0." + std::to_string(play.counter.size())));
    // Both parts matter: the collider lets a ray hit the bag, and isPickable marks it as open for
    // picking.
    for (int b = 0; b < play.bags; ++b) {
        engine::GameObject* bag = Obj("Bag 0." + std::to_string(b));
        EXPECT_TRUE(bag->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(bag->GetComponent<game::PickableBag>()->isPickable);
    }
    EXPECT_EQ(Errors(), 0u);
}

// In the first row 6 counts down to 1, and the sixth item brings out the second bag. The label
// then shows 2, the bags left to pick, and never 0. With none per bag, each item brings out a bag
// of its own, so three items give 1, 2 and 3 bags.
INSTANTIATE_TEST_SUITE_P(
    Levels, BagPlayTest,
    ::testing::Values(BagPlay{"three per bag, two bags",
                              3,
                              2,
                              6,
                              {5, 4, 3, 2, 1, 2},
                              {0, 0, 1, 1, 1, 2},
                              {false, false, false, false, false, true}},
                      BagPlay{"a single bag", 2, 1, 2, {1, 1}, {0, 1}, {false, true}},
                      BagPlay{"none per bag", 0, 3, 3, {2, 1, 3}, {1, 2, 3}, {false, false, true}},
                      BagPlay{"one per bag", 1, 2, 2, {1, 2}, {1, 2}, {false, true}}));

TEST_F(TrashGameStateManagerTest, EachPickShowsItsLabelAndTheMeterFillsTowardsTheNextBag) {
    Open({TrashLevelSpec{.bagsPickable = false}});  // three a bag, two bags
    // The fill's right anchor is its share of the meter's width, from 0 for empty to 1 for full.
    // It is read anew on each call because every pick moves it.
    const auto fill = [&] { return Obj("Meter/Fill")->GetComponent<engine::RectTransform>()->anchorMax.x; };
    EXPECT_TRUE(Shown("Meter"));
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    // With three items a bag, two picks fill one and two thirds. The third completes the bag, so
    // the meter drops to 0 for the second bag rather than standing at 1.
    const std::vector<std::pair<const char*, float>> after = {
        {"+1", 1.0f / 3}, {"+1", 2.0f / 3}, {"Bag full!", 0.0f}, {"+1", 1.0f / 3}, {"+1", 2.0f / 3}};
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        PickTrash(0, static_cast<int>(i));
        EXPECT_TRUE(Shown("Popup"));
        EXPECT_EQ(TextOf("Popup"), after[i].first);
        EXPECT_NEAR(fill(), after[i].second, 1e-5f);
    }
    // The test world runs 60 frames a second, so the product is the flight's length in frames. Two
    // more cover the fraction lost in the cast and the frame that hides the label.
    Frames(static_cast<int>(game::PickFeedback::kFlightSeconds * 60) + 2);
    EXPECT_FALSE(Shown("Popup")) << "gone once it has flown";
    PickTrash(0, 5);  // the last bag is out: nothing left to fill
    EXPECT_EQ(TextOf("Popup"), "Bag full!");
    EXPECT_FALSE(Shown("Meter"));
    // A bag pick still gives its label although the meter has gone by now.
    PickBag(0, 0);
    EXPECT_EQ(TextOf("Popup"), "+1");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TrashGameStateManagerTest, APickPuffsARingAtTheAimAndSpringsItsLabel) {
    Open({TrashLevelSpec{.bagsPickable = false}});
    engine::GameObject& ring = *Obj("Ring");
    // These three read the live component on each call, so a value that must be compared later is
    // first copied, as firstSize and firstAlpha are.
    const auto ringSize = [&] { return ring.GetComponent<engine::RectTransform>()->sizeDelta.x; };
    const auto ringAlpha = [&] { return ring.GetComponent<engine::UiImage>()->color.a; };
    const auto labelSize = [&] { return Obj("Popup")->GetComponent<engine::Text>()->fontSize; };
    PickTrash(0, 0);
    ASSERT_TRUE(Shown("Ring"));
    const float firstSize = ringSize();
    const float firstAlpha = ringAlpha();
    // Eight frames are about 0.13 s, early enough that both the ring and the label's spring are
    // still under way.
    Frames(8);
    EXPECT_GT(ringSize(), firstSize) << "it grows out of the aim";
    EXPECT_LT(ringAlpha(), firstAlpha) << "and fades as it grows";
    EXPECT_GT(labelSize(), 30) << "the label is past its own size on its spring";
    // A second pick in mid-spring starts both again from the label's own size, not the sprung one.
    PickTrash(0, 1);
    // Long enough for the second ring to finish, counted from the second pick, which started it
    // afresh.
    Frames(static_cast<int>(game::PickFeedback::kPopSeconds * 60) + 2);
    EXPECT_FALSE(Shown("Ring")) << "gone once it has puffed";
    EXPECT_FLOAT_EQ(ringAlpha(), 1.0f) << "the next puff starts opaque";
    Frames(static_cast<int>(game::PickFeedback::kFlightSeconds * 60));
    EXPECT_FALSE(Shown("Popup"));
    // The scene gives the label size 30. Had the second pick taken the enlarged size as the base,
    // the label would settle above 30 here and grow with every quick pick.
    EXPECT_EQ(labelSize(), 30) << "back to its own size";
    PickTrash(0, 2);
    Frames(8);
    EXPECT_GT(labelSize(), 30) << "a spring as large as the first";
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TrashGameStateManagerTest, ALevelWithoutBagsShowsNoMeter) {
    // Two loose items and no bags, so there is nothing for a meter to measure, either before or
    // after a pick.
    Open({TrashLevelSpec{.items = 0, .perBag = 0, .bags = 0, .toComplete = 2, .loose = 2}});
    EXPECT_FALSE(Shown("Meter"));
    PickLoose(0, 0);
    EXPECT_EQ(TextOf("Popup"), "+1");
    EXPECT_FALSE(Shown("Meter"));
}

// The card's stars and time: the clock runs from the first frame until the last pick, never
// while paused nor during the closing sweep; three stars within par, two within twice par.
struct TidyCase {
    float beforeEachPick;  // seconds of play before each of the two picks
    int stars;
    const char* line;
};
// A free function serves as well as a friend here, as it lives in the same namespace as TidyCase
// and is found through its argument.
void PrintTo(const TidyCase& c, std::ostream* os) { *os << c.beforeEachPick << " s a pick"; }

class TidyRatingTest : public TrashGameStateManagerTest, public ::testing::WithParamInterface<TidyCase> {};

TEST_P(TidyRatingTest, TheCardRatesThePlayedTimeAgainstPar) {
    const TidyCase& c = GetParam();
    Open({TrashLevelSpec{.items = 0, .perBag = 0, .bags = 0, .toComplete = 2, .loose = 2}}, 0, true, 1.0f);
    const int frames = static_cast<int>(c.beforeEachPick * 60);
    // Open has already run one frame. For 4.5 s a pick, 270 frames are wanted before the first
    // pick, so 269 remain.
    Frames(frames - 1);  // the opening frame counts too
    Gsm().Pause();
    // Twenty seconds would by themselves push every row to more than twice par, so a clock that
    // ran through the pause would fail the stars as well as the time.
    Frames(20 * 60);  // a long pause costs nothing
    Gsm().UnPause();
    PickLoose(0, 0);
    Frames(frames);
    PickLoose(0, 1);
    EXPECT_FALSE(Shown("CompletePanel")) << "the sweep first";
    // Two seconds outlast the one-second sweep. If the sweep were timed too, the first row would
    // read 0:10 instead of 0:09.
    Frames(2 * 60);
    ASSERT_TRUE(Shown("CompletePanel"));
    EXPECT_EQ(TextOf("CompletePanel/TidyTime"), c.line);
    const auto* row = Obj("CompletePanel/Stars")->GetComponent<engine::StarRow>();
    EXPECT_EQ(row->earned(), c.stars);
    // The scene names its stars from 1 while the loop counts from 0. Earned stars fill from the
    // left, so two stars colour Star 1 and Star 2 and leave Star 3 empty.
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(Obj("CompletePanel/Stars/Star " + std::to_string(s + 1))->GetComponent<engine::UiImage>()->color,
                  s < c.stars ? row->earnedColor : row->emptyColor)
            << "star " << s + 1;
    }
    Frames(10 * 60);
    EXPECT_EQ(TextOf("CompletePanel/TidyTime"), c.line) << "the card's time stands";
    EXPECT_EQ(Errors(), 0u);
}

// Par is kParSeconds (10 s).
INSTANTIATE_TEST_SUITE_P(Times, TidyRatingTest,
                         ::testing::Values(TidyCase{4.5f, 3, "Tidied in 0:09"}, TidyCase{7.5f, 2, "Tidied in 0:15"},
                                           TidyCase{10.5f, 1, "Tidied in 0:21"}));

// These are static functions of plain numbers, so no scene or fixture is needed.
TEST(TidyRatingLines, StarsAndTimeAtTheirEdges) {
    using game::TidyRating;
    // Both limits are inclusive: exactly par still earns three stars, and exactly twice par still
    // earns two.
    EXPECT_EQ(TidyRating::StarsFor(60.0f, 60.0f), 3);
    EXPECT_EQ(TidyRating::StarsFor(60.5f, 60.0f), 2);
    EXPECT_EQ(TidyRating::StarsFor(120.0f, 60.0f), 2);
    EXPECT_EQ(TidyRating::StarsFor(121.0f, 60.0f), 1);
    EXPECT_EQ(TidyRating::StarsFor(500.0f, 0.0f), 3) << "no par, no slow";
    EXPECT_EQ(TidyRating::TimeLine(0.0f), "Tidied in 0:00");
    EXPECT_EQ(TidyRating::TimeLine(59.4f), "Tidied in 0:59");
    // The time is rounded to whole seconds before it is split. 59.6 becomes 60 and carries into
    // the minutes, where splitting first would give 0:60.
    EXPECT_EQ(TidyRating::TimeLine(59.6f), "Tidied in 1:00");
    EXPECT_EQ(TidyRating::TimeLine(83.0f), "Tidied in 1:23");
    EXPECT_EQ(TidyRating::TimeLine(600.0f), "Tidied in 10:00");
    // Not-a-number has to be caught before the conversion to an integer, which is undefined for it
    // in C++.
    EXPECT_EQ(TidyRating::TimeLine(std::numeric_limits<float>::quiet_NaN()), "Tidied in 0:00");
}

// The camera stands at the origin looking down -Z; the loose items lie behind it, at z = 2.
TEST_F(TrashGameStateManagerTest, AHuntForTheLastItemsIsToldWhichWayTheyLie) {
    Open({TrashLevelSpec{.items = 0, .perBag = 0, .bags = 0, .toComplete = 3, .loose = 3}});
    // Item 0.2 goes first, leaving two at x = 0 and x = 1.5, few enough for the hint to speak.
    PickLoose(0, 2);
    // 70 frames are about 1.17 s, just past the scene's quiet time of 1 s.
    Frames(70);
    EXPECT_TRUE(Shown("HuntHint"));
    EXPECT_EQ(TextOf("HuntHint"), "↓ One of the last 2 is behind you");
    PickLoose(0, 0);
    Frames(1);
    EXPECT_FALSE(Shown("HuntHint")) << "a pick hides it";
    // With the frame before, 51 frames have passed since the pick, about 0.85 s, so the hint must
    // still wait. The 20 further on bring it to 71 and past the second.
    Frames(50);
    EXPECT_FALSE(Shown("HuntHint")) << "not before the quiet time";
    // Facing -Z, the item would be 2 behind but also 1.5 to the side. This turn puts it almost
    // straight behind, so the expected wording is not in doubt.
    Obj("Main Camera")->transform().LookAt({-1.0f, 0.0f, -1.0f});  // away from Item 0.1, at (1.5, 0, 2)
    Frames(20);
    EXPECT_EQ(TextOf("HuntHint"), "↓ The last one is behind you");
    Obj("Main Camera")->transform().LookAt({1.5f, 0.0f, 2.0f});
    Frames(1);
    EXPECT_EQ(TextOf("HuntHint"), "↑ The last one is ahead");
    // Facing -X, the left hand points to +Z. The item is then 2 to the left and 1.5 behind, and
    // the sideways part decides the wording. The change shows within one frame, with no new quiet
    // time.
    Obj("Main Camera")->transform().LookAt({-2.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(TextOf("HuntHint"), "← The last one is to your left");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TrashGameStateManagerTest, NoHuntHintWhileMoreAreLeft) {
    Open({TrashLevelSpec{.items = 0, .perBag = 0, .bags = 0, .toComplete = 3, .loose = 3}});
    // Three seconds are three times the quiet time, so it is the number of items left that keeps
    // the hint away.
    Frames(180);
    EXPECT_FALSE(Shown("HuntHint"));
}

TEST_F(TrashGameStateManagerTest, BagsCountDownAndTheLastOneCompletesTheLevel) {
    Open({TrashLevelSpec{}});
    // The sixth item turns the count over from trash to the two bags, which is why the label reads
    // 2 before any bag is picked.
    for (int i = 0; i < 6; ++i) PickTrash(0, i);
    ASSERT_EQ(TextOf("Remaining"), "2");
    const std::size_t voices = audio.voiceCount();
    PickBag(0, 1);
    EXPECT_EQ(TextOf("Remaining"), "1");
    EXPECT_FALSE(Shown("Bag 0.1/Model"));
    EXPECT_FALSE(Shown("CompletePanel"));
    PickBag(0, 1);  // the same bag again: once only
    EXPECT_EQ(TextOf("Remaining"), "1");
    PickBag(0, 0);
    EXPECT_EQ(TextOf("Remaining"), "0");
    EXPECT_EQ(audio.voiceCount(), voices);  // bags make no sound
    // The card is up in the same call as the last pick because Open's default sweep length is 0.
    EXPECT_TRUE(Shown("CompletePanel"));
    EXPECT_FALSE(Shown("MainPanel"));
    // The test world starts with 1000 coins and a finished level pays 200. The balance in memory,
    // the stored one and the label must agree.
    EXPECT_EQ(Util::coinsAmount, 1200);
    EXPECT_EQ(Stored("_COINS"), 1200);
    EXPECT_EQ(TextOf("Coins"), "1200");
    EXPECT_EQ(Stored("Mode1LevelStatus1"), 1);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TrashGameStateManagerTest, TheLooseItemCounterCompletesOnceAtZeroAndThenHoldsMinusOne) {
    const TrashLevelSpec spec{.items = 0, .bags = 0, .toComplete = 2, .loose = 3};
    Open({spec});
    const std::size_t voices = audio.voiceCount();
    PickLoose(0, 0);
    EXPECT_EQ(TextOf("Remaining"), "1");
    EXPECT_FALSE(Shown("Item 0.0"));
    PickLoose(0, 0);  // already picked
    EXPECT_EQ(TextOf("Remaining"), "1");
    PickLoose(0, 1);
    EXPECT_EQ(TextOf("Remaining"), "0");
    // Reaching 0 completes the level and then moves the count to -1, while the label keeps its 0.
    // A later pick goes to -2, so the count never meets 0 again and cannot pay twice.
    EXPECT_EQ(StateOf(Gsm(), "remainingObjsInLevel"), -1);
    EXPECT_EQ(audio.voiceCount(), voices + 2);
    EXPECT_TRUE(Shown("CompletePanel"));
    PickLoose(0, 2);  // counted, but the level does not complete again
    EXPECT_EQ(StateOf(Gsm(), "remainingObjsInLevel"), -2);
    // One second is longer than the half second that delays OnLevelComplete, so a second firing
    // would have been recorded by now.
    Frames(60);
    EXPECT_EQ(Util::coinsAmount, 1200);
    EXPECT_EQ(Completions(), 1);
}

// A level of two trash items (one per bag), two bags and one loose item, picked in any order:
// the loose item is never hidden with the trash, the counter holds what is left to pick, and
// the room ends, once, with the last of the bags and the loose item.
struct MixedOrder {
    const char* what;
    std::string picks;            // t: the next trash item, b: the next bag, l: the loose item
    std::vector<int> counter;     // the label after each pick
    std::vector<std::string> caption;
    friend void PrintTo(const MixedOrder& c, std::ostream* os) { *os << c.what; }
};

class MixedLevelTest : public TrashGameStateManagerTest, public ::testing::WithParamInterface<MixedOrder> {};

TEST_P(MixedLevelTest, TheRoomNeedsItsBagsAndItsLooseItemAndEndsOnce) {
    const MixedOrder& order = GetParam();
    // The three to complete are the two trash items and the loose one. The two bags are not part
    // of that number; they join the counter when they come out.
    Open({TrashLevelSpec{.items = 2, .perBag = 1, .bags = 2, .toComplete = 3, .loose = 1, .bagsPickable = false}});
    int trash = 0, bag = 0;
    for (std::size_t i = 0; i < order.picks.size(); ++i) {
        SCOPED_TRACE(std::string(order.what) + ", pick " + std::to_string(i));
        EXPECT_FALSE(Shown("CompletePanel"));
        switch (order.picks[i]) {
            case 't': PickTrash(0, trash++); break;
            case 'b': PickBag(0, bag++); break;
            default: PickLoose(0, 0); break;
        }
        EXPECT_EQ(TextOf("Remaining"), std::to_string(order.counter[i]));
        EXPECT_EQ(TextOf("Caption"), order.caption[i]);
        // Once both trash items are picked, the bags-out step has hidden the trash. While the 'l'
        // still lies ahead in the order, the loose item must have been spared.
        if (trash == 2 && order.picks.find('l') > i) {
            EXPECT_TRUE(Shown("Item 0.0")) << "hidden with the trash";
        }
    }
    EXPECT_TRUE(Shown("CompletePanel"));
    Frames(60);
    EXPECT_EQ(Util::coinsAmount, 1200);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(Errors(), 0u);
}

// Take "ttbbl": 3 falls to 2, then the last trash item leaves one loose item plus two bags, so the
// label rises to 3. The caption names both kinds while the loose item is among what is left, and
// bags alone once it is picked.
INSTANTIATE_TEST_SUITE_P(
    Orders, MixedLevelTest,
    ::testing::Values(MixedOrder{"loose item first",
                                 "lttbb",
                                 {2, 1, 2, 1, 0},
                                 {"To pick", "To pick", "Bags left", "Bags left", "Bags left"}},
                      MixedOrder{"bags first",
                                 "ttbbl",
                                 {2, 3, 2, 1, 0},
                                 {"To pick", "Bags & items", "Bags & items", "Bags & items", "Bags left"}},
                      MixedOrder{"loose item between the bags",
                                 "ttblb",
                                 {2, 3, 2, 1, 0},
                                 {"To pick", "Bags & items", "Bags & items", "Bags left", "Bags left"}}));

TEST_F(TrashGameStateManagerTest, OnLevelCompleteFollowsHalfASecondOfGameTimeAndWaitsOutAPause) {
    const TrashLevelSpec spec{.items = 0, .bags = 0, .toComplete = 1, .loose = 1};
    Open({spec});
    PickLoose(0, 0);
    Frames(20);  // a third of a second
    EXPECT_EQ(Completions(), 0);
    Gsm().Pause();
    EXPECT_TRUE(Shown("PausePanel"));
    Frames(60);
    EXPECT_EQ(Completions(), 0);
    Gsm().UnPause();
    // 20 frames before the pause and 12 after make 32, just over the 30 of half a second. The 60
    // paused frames in between must add nothing.
    Frames(12);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(TrashGameStateManagerTest, TheTidyRoomIsSweptBeforeTheCardAndThePayIsAtOnce) {
    const TrashLevelSpec spec{.items = 0, .bags = 0, .toComplete = 1, .loose = 1};
    Open({spec}, 0, true, 1.0f);
    const game::FirstPersonRig& rig = *Obj("Player")->GetComponent<game::FirstPersonRig>();
    PickLoose(0, 0);
    // Coins and the unlock are written with the pick itself, so leaving during the sweep would not
    // lose them.
    EXPECT_EQ(Util::coinsAmount, 1200);
    EXPECT_EQ(Stored("_COINS"), 1200);
    EXPECT_EQ(Stored("Mode1LevelStatus1"), 1);
    EXPECT_FALSE(Shown("MainPanel"));
    EXPECT_TRUE(rig.sweeping());
    Frames(54);  // 0.9 s
    EXPECT_FALSE(Shown("CompletePanel"));
    // 62 frames in total, just over the one-second sweep: the rig stops and the card opens.
    Frames(8);
    EXPECT_FALSE(rig.sweeping());
    EXPECT_TRUE(Shown("CompletePanel"));
    EXPECT_EQ(Completions(), 0);
    // The half second starts when the sweep ends, not at the pick. 93 frames are 1.55 s, just past
    // 1 s plus 0.5 s.
    Frames(31);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(Util::coinsAmount, 1200);
    EXPECT_EQ(Errors(), 0u);
}

struct Unlock {
    int level;
    const char* key;  // what completion writes: the next level's status, or the last level's flag
    friend void PrintTo(const Unlock& c, std::ostream* os) {
        *os << "level " << c.level << ", key " << (c.key ? c.key : "(none)");
    }
};

class TrashUnlockTest : public TrashGameStateManagerTest, public ::testing::WithParamInterface<Unlock> {};

TEST_P(TrashUnlockTest, CompletionOpensTheNextTrashLevelUpToTheLast) {
    const TrashLevelSpec spec{.items = 0, .bags = 0, .toComplete = 1, .loose = 1};
    const int level = GetParam().level;
    Open(std::vector<TrashLevelSpec>(6, spec), level);
    PickLoose(level, 0);
    EXPECT_EQ(Util::coinsAmount, 1200);  // every level pays the same
    // Looks at two statuses beyond the six levels as well, so finishing index 5 must not write
    // Mode1LevelStatus6. That level sets its own flag instead.
    for (int next = 0; next < 8; ++next) {
        const std::string key = "Mode1LevelStatus" + std::to_string(next);
        const bool written = GetParam().key && key == GetParam().key;
        EXPECT_EQ(prefs.HasKey(key), written) << key;
    }
    if (GetParam().key) {
        EXPECT_EQ(Stored(GetParam().key), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TrashUnlockTest,
                         ::testing::Values(Unlock{0, "Mode1LevelStatus1"}, Unlock{4, "Mode1LevelStatus5"},
                                           Unlock{5, "Mode1LastLevelFinished"}));

TEST_F(TrashGameStateManagerTest, APickReportedWithoutABagEndsThereAndPlayGoesOn) {
    // One item should fill a bag, but the level has none. The countdown to 1 comes before the bag
    // is looked up, so the pick still counts when that look-up fails.
    const TrashLevelSpec spec{.items = 2, .perBag = 1, .bags = 0, .toComplete = 2};
    Open({spec});
    PickTrash(0, 0);
    EXPECT_EQ(TextOf("Remaining"), "1");
    EXPECT_EQ(Errors(), 1u);  // the missing bag, through the guard
    EXPECT_FALSE(Shown("CompletePanel"));
}

TEST_F(TrashGameStateManagerTest, RewardCoinsAddsTwoHundredAndStoresThem) {
    Open({TrashLevelSpec{}});
    // Set directly, the balance does not reach the label until UpdateUI runs; RewardCoins
    // refreshes the label itself.
    Util::coinsAmount = 50;
    Gsm().UpdateUI();
    EXPECT_EQ(TextOf("Coins"), "50");
    Gsm().RewardCoins();
    EXPECT_EQ(Util::coinsAmount, 250);
    EXPECT_EQ(Stored("_COINS"), 250);
    EXPECT_EQ(TextOf("Coins"), "250");
}

TEST_F(TrashGameStateManagerTest, RewardCoinsHoldsAtTheLargestBalance) {
    Open({TrashLevelSpec{}});
    // 100 below the limit, a reward of 200 would overflow, which is undefined for a signed int.
    // The sum has to stop at the maximum, and the stored value with it.
    Util::coinsAmount = std::numeric_limits<int>::max() - 100;
    Gsm().RewardCoins();
    EXPECT_EQ(Util::coinsAmount, std::numeric_limits<int>::max());
    EXPECT_EQ(Stored("_COINS"), std::numeric_limits<int>::max());
}

// How the level is left, and what each way does to the menu's return flags.
enum class Way { Escape, Next, MainMenu };
struct Leave {
    const char* what;
    Way way;
    bool fromMain, fromDecor;  // the flags afterwards, from false / true
    friend void PrintTo(const Leave& c, std::ostream* os) { *os << c.what; }
};

class TrashLeaveTest : public TrashGameStateManagerTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(TrashLeaveTest, EveryWayOutLoadsTheMainMenu) {
    Open({TrashLevelSpec{}});
    // The flags start out opposite, so each row can tell a flag that was left alone from one that
    // was set or cleared.
    Util::isComingFromMain = false;
    Util::isComingFromDecor = true;
    switch (GetParam().way) {
        case Way::Escape:
            keys.QueueKey(engine::KeyCode::Escape, true);
            Frames(1);
            // The release is queued after the frame that saw the press, so the key does not stay
            // held while the next scene loads.
            keys.QueueKey(engine::KeyCode::Escape, false);
            break;
        case Way::Next: Gsm().Next(); break;
        case Way::MainMenu: Gsm().LoadMainLevel(); break;
    }
    ASSERT_GE(FramesUntilScene("MainMenu", 5), 0) << GetParam().what;
    EXPECT_EQ(Util::isComingFromMain, GetParam().fromMain) << GetParam().what;
    EXPECT_EQ(Util::isComingFromDecor, GetParam().fromDecor) << GetParam().what;
}

// Next clears the decor flag and leaves the other; the main menu button sets the main flag and
// leaves decor; Escape touches neither.
INSTANTIATE_TEST_SUITE_P(Ways, TrashLeaveTest,
                         ::testing::Values(Leave{"escape keeps the flags", Way::Escape, false, true},
                                           Leave{"next opens the trash selection", Way::Next, false, false},
                                           Leave{"main menu", Way::MainMenu, true, true}));

TEST_F(TrashGameStateManagerTest, AStoredIndexBeyondItsLevelsOpensTheFirstLevel) {
    // The index a challenge or decor level left behind, or -1 written past the guard.
    for (const int stored : {2, 9, -1}) {
        // The scene is opened three times within one test and the error count carries over, so
        // each round compares with its own start.
        const std::size_t errorsBefore = Errors();
        TrashLevelSpec first;
        // Four differs from the default 6 of the second level, so the label shows whose numbers
        // were used.
        first.toComplete = 4;
        first.perBag = 2;
        Open({first, TrashLevelSpec{}}, stored);
        SCOPED_TRACE(stored);
        EXPECT_EQ(StateOf(Gsm(), "currentActiveLevel"), 0);
        EXPECT_TRUE(Shown("Room 0"));
        EXPECT_TRUE(Shown("Ins 0"));
        EXPECT_FALSE(Shown("Room 1"));
        EXPECT_EQ(TextOf("Remaining"), "4");
        EXPECT_EQ(Errors(), errorsBefore);
    }
}

TEST_F(TrashGameStateManagerTest, KWipesTheStoreAndRestartReloadsTheScene) {
    Open({TrashLevelSpec{}});
    // Puts a value in place first, so that its absence afterwards is the work of the wipe.
    prefs.SetInt("_COINS", 5);
    keys.QueueKey(engine::KeyCode::K, true);
    Frames(1);
    EXPECT_FALSE(prefs.HasKey("_COINS"));
    EXPECT_TRUE(engine::Log::Contains(Util::kWipeLogLine, logStart));
    // Moves the counter off its starting value. Seeing 6 again after Restart then shows a scene
    // built afresh, not the old one carried on.
    PickTrash(0, 0);
    ASSERT_EQ(TextOf("Remaining"), "5");
    Gsm().Restart();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Garbage");
    EXPECT_EQ(TextOf("Remaining"), "6");
}

}  // namespace
}  // namespace roomy_test
