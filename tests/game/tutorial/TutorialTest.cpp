// The tutorial's steps, its start, the four-tap counter and the way back to the menu.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TutorialWorld.h"
#include "engine/ui/detail/UiHitTest.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMultiTap.h"

namespace roomy_test {
namespace {

using game::Util;
using Names = std::vector<std::string>;

// Children of the UI parent, bottom first, as TutorialScene lists them. Large spans 1280 by 720
// and comes last, so while active it lies above the four controls.
const Names kAuthoredOrder = {"Other", "SwitchCam", "Coins", "WatchAd", "Large"};
// The orders after steps 3, 4 and 5 work out as Large moved to the end, then the step's control
// moved behind it. For step 3 on the authored order Large is already last, so only SwitchCam
// moves.
const Names kAfter3 = {"Other", "Coins", "WatchAd", "Large", "SwitchCam"};
const Names kAfter4 = {"Other", "SwitchCam", "WatchAd", "Large", "Coins"};
// Step 5 starts from kAfter4 here. Moving Large to the end gives Other, SwitchCam, WatchAd, Coins,
// Large; moving WatchAd to the end then leaves Coins below the overlay again.
const Names kAfter4Then5 = {"Other", "SwitchCam", "Coins", "Large", "WatchAd"};

class TutorialTest : public TutorialWorld {
protected:
    // Arriving from the menu: the first-run flag is already stored as 0.
    void OpenFromMenu(const std::string& tutorialFields = "{}") {
        // Stored before Open, because Open already runs the first frame. With 0 in the store that
        // frame shows no step and leaves all six texts visible, so a test sees what its own steps
        // hide.
        prefs.SetInt("_First", 0);
        Open(TutorialScene("", tutorialFields));
    }
    game::Tutorial& Tut() { return Component<game::Tutorial>("Tutorial"); }
    // A wrong path throws in Obj instead of reading as hidden.
    bool Shown(const std::string& path) const { return Obj(path).activeSelf(); }
};

// The steps in `before` run first, then `step`; the remaining fields are the expected state. Both
// lists are compared whole, so `texts` must follow the order of TutorialTexts() and `hudOrder`
// must run bottom first.
struct StepCase {
    const char* name;
    std::vector<int> before;
    int step;
    bool small, large;
    Names texts;
    Names hudOrder;
    // Found by GoogleTest through the argument's type; without it a failing case would be printed
    // as raw bytes.
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialStepTest : public TutorialTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TutorialStepTest, EachStepShowsItsTextOverlaysAndHighlight) {
    OpenFromMenu();
    // Earlier steps matter because a step changes only part of the state: step 1 after step 4
    // still expects the large overlay and the raised Coins.
    for (int s : GetParam().before) Tut().TutSequence(s);
    Tut().TutSequence(GetParam().step);
    EXPECT_EQ(Shown("Canvas/Small"), GetParam().small);
    EXPECT_EQ(Shown("Canvas/Hud/Large"), GetParam().large);
    EXPECT_EQ(ShownTexts(), GetParam().texts);
    EXPECT_EQ(HudOrder(), GetParam().hudOrder);
    // The rows for steps 7 and -1 pass here too, so a number that only hides the texts must not
    // count as an error.
    EXPECT_EQ(Errors(), 0u);
}

// Each row starts from a state that the step has to change or must keep. Step 2 turns the small
// overlay on, so step 0 after it must turn it off, while step 7 after it must leave it on.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialStepTest,
    ::testing::Values(
        StepCase{"Step0AfterStep2", {2}, 0, false, false, {"SwipeText"}, kAuthoredOrder},
        StepCase{"Step3AfterStep1", {1}, 3, false, true, {"SwitchCamText"}, kAfter3},
        StepCase{"Step1AfterStep4KeepsTheLargeOverlay", {4}, 1, true, true, {"TapOnObjectText"}, kAfter4},
        StepCase{"Step2AfterStep5KeepsTheLargeOverlay", {4, 5}, 2, true, true, {"TapOnListText"}, kAfter4Then5},
        StepCase{"Step4AfterStep3LiftsTheCoinsAboveTheOverlay",
                 {3},
                 4,
                 false,
                 true,
                 {"CoinsImgText"},
                 {"Other", "WatchAd", "SwitchCam", "Large", "Coins"}},
        StepCase{"Step5AfterStep4", {4}, 5, false, true, {"WatchAddText"}, kAfter4Then5},
        StepCase{"Step6HidesBothOverlays", {1, 3}, 6, false, false, {}, kAfter3},
        StepCase{"Step7OnlyHidesTheTexts", {2}, 7, true, false, {}, kAuthoredOrder},
        StepCase{"StepMinus1OnlyHidesTheTexts", {4}, -1, false, true, {}, kAfter4}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheHighlightedControlTakesThePointerAndTheOverlayTakesTheRest) {
    OpenFromMenu();
    Tut().TutSequence(3);
    // SwitchCam covers x 0 to 100 and y 600 to 700, so this point lies on it and on Large. Step 3
    // put the button above the overlay, which decides the hit.
    const engine::GameObject* onButton = engine::UiHitTest({50, 650});
    const engine::GameObject* elsewhere = engine::UiHitTest({650, 350});  // over "Other"
    ASSERT_NE(onButton, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(onButton->name, "SwitchCam");
    EXPECT_EQ(elsewhere->name, "Large");
}

TEST_F(TutorialTest, Step6ClearsTheFirstRunFlagInMemoryAndInTheStore) {
    Open(TutorialScene());  // a first run: nothing stored yet
    ASSERT_TRUE(Util::isFirst);
    Tut().TutSequence(6);
    EXPECT_FALSE(Util::isFirst);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetInt("_First", -1), 0);
    EXPECT_FALSE(Util::GetFirst());
}

struct ContinueCase {
    const char* name;
    bool hasWatchedCoins;
    Names texts;
    Names hudOrder;
    friend void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }
};

class TapToContinueTest : public TutorialTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(TapToContinueTest, ShowsTheWatchAdStepUnlessCoinsWereWatched) {
    OpenFromMenu(GetParam().hasWatchedCoins ? R"({"hasWatchedCoins": true})" : "{}");
    // Step 4 gives both cases the same start. Unwatched coins must then lead to the state of step
    // 5; watched coins must leave the text and the order of step 4 as they are.
    Tut().TutSequence(4);
    Tut().TapToContinue();
    EXPECT_EQ(ShownTexts(), GetParam().texts);
    EXPECT_EQ(HudOrder(), GetParam().hudOrder);
}

INSTANTIATE_TEST_SUITE_P(Continue, TapToContinueTest,
                         ::testing::Values(ContinueCase{"NotWatched", false, {"WatchAddText"}, kAfter4Then5},
                                           ContinueCase{"Watched", true, {"CoinsImgText"}, kAfter4}),
                         [](const ::testing::TestParamInfo<ContinueCase>& info) {
                             // GoogleTest builds the test's name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

struct EnterCase {
    const char* name;
    // Empty means that the key is absent from the store, which is a different case from a stored
    // 0.
    std::optional<int> storedFirst;
    bool startEvent;  // a TutorialOnStartNext whose OnInit shows step 0
    Names texts;
    bool isFirst;
    friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialEnterTest : public TutorialTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(TutorialEnterTest, TheFirstFrameShowsStep0OnlyWhileTheFirstRunIsPending) {
    if (GetParam().storedFirst) prefs.SetInt("_First", *GetParam().storedFirst);
    // Set to the opposite of the expected value, so a start that left the flag alone would fail
    // the check below.
    Util::isFirst = !GetParam().isFirst;  // the start must read the store
    const std::string startEvent =
        R"({"name": "Start", "components": [{"type": "TutorialOnStartNext", "OnInit": [{"target": "tutorial",
            "component": "Tutorial", "method": "TutSequence", "arg": 0}]}]})";
    // Everything is authored visible, so what the first frame hides shows.
    Scenes({{"Tutorial", TutorialScene(GetParam().startEvent ? startEvent : "")}});
    ASSERT_TRUE(world->LoadScene("Tutorial"));
    engine::GameObject& small = *world->activeScene().FindByPath("Canvas/Small");
    engine::GameObject& large = *world->activeScene().FindByPath("Canvas/Hud/Large");
    Frames(1);
    // Both overlays must go in every case, whether or not step 0 is shown. Only the texts differ:
    // without a step they all stay visible.
    EXPECT_FALSE(small.activeSelf());
    EXPECT_FALSE(large.activeSelf());
    EXPECT_EQ(ShownTexts(), GetParam().texts);
    EXPECT_EQ(Util::isFirst, GetParam().isFirst);
    EXPECT_EQ(Errors(), 0u);
}

const Names kAllTexts = TutorialTexts();

// An absent key and a stored 1 count as a pending first run; 0 and 2 do not. In the last row the
// scene's event shows step 0 although the run is not pending, and the flag must still end up
// false.
INSTANTIATE_TEST_SUITE_P(Enter, TutorialEnterTest,
                         ::testing::Values(EnterCase{"NeverStored", std::nullopt, false, {"SwipeText"}, true},
                                           EnterCase{"StoredAt1", 1, false, {"SwipeText"}, true},
                                           EnterCase{"FromTheMenu", 0, false, kAllTexts, false},
                                           EnterCase{"StoredAt2", 2, false, kAllTexts, false},
                                           EnterCase{"FromTheMenuWithTheStartEvent", 0, true, {"SwipeText"}, false}),
                         [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheCounterRaisesOnClickOnceOnTheFourthCall) {
    Open(TutorialScene(R"({"name": "Taps", "components": [{"type": "TutorialMultiTap", "OnClick": )" +
                       ProbeCall("OnClick") + "}]}"));
    auto& taps = Component<game::TutorialMultiTap>("Taps");
    // Running totals, not hits per call: the fourth call brings the total to 1, and calls five and
    // six must leave it there. SetUp empties the probe's list, so counting starts at 0.
    const std::vector<std::size_t> raisedAfterCall = {0, 0, 0, 1, 1, 1};
    for (std::size_t call = 0; call < raisedAfterCall.size(); ++call) {
        taps.IncrementCounter();
        EXPECT_EQ(DecorEventProbe::Hits().size(), raisedAfterCall[call]) << "after call " << call + 1;
    }
}

TEST_F(TutorialTest, LoadMainLevelOpensTheMenuOnTheDecorLevelSelection) {
    Open(TutorialScene(R"({"name": "Manager", "components": [{"type": "TutorialManager"}]})"));
    Component<game::TutorialManager>("Manager").LoadMainLevel();
    // SetUp starts with the opposite values, true for main and false for decor, so both checks
    // need a real change.
    EXPECT_FALSE(Util::isComingFromMain);
    EXPECT_TRUE(Util::isComingFromDecor);
    EXPECT_EQ(ActiveScene(), "Tutorial");  // the load completes at the end of a frame
    // Open wrote an empty "MainMenu" scene beside the tutorial, which gives this load something to
    // find.
    EXPECT_GE(FramesUntilScene("MainMenu", 10), 0);
}

}  // namespace
}  // namespace roomy_test
