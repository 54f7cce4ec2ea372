// The timeline decor controller and its surviving companion.
#include <gtest/gtest.h>

#include "DecorWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/decor/GameManagerTemp.h"
#include "game/decor/LevelManager.h"

namespace roomy_test {
namespace {

using game::GameManagerTemp;
using game::LevelManager;
using game::Util;

// Covers the second decor controller, which pays like the first but handles no complete panel,
// writes no level status and leaves the time scale alone. Its companion outlives the level
// together with the canvas, so tests look objects up across the loaded scenes and count them to
// catch duplicates after a reload. The last needed choice starts the timeline, and the pay comes
// when it stops or when the back key cuts it short. Two parameterised suites vary what happens
// around completion and expect one payment for a finished room and none otherwise.
class LevelManagerTest : public DecorWorld {
protected:
    static RoomSpec Spec(int objects = 5) {
        RoomSpec spec;
        spec.levelManager = true;
        spec.objects = objects;
        // That is 12 frames, so a wait of 120 takes in the whole shot and plenty after it.
        spec.cutSceneSeconds = 0.2;
        return spec;
    }
    // Find skips inactive objects and its result is used unchecked, so the controller must be
    // active when this is called.
    LevelManager& Manager() { return *engine::GameObject::Find("Controller")->GetComponent<LevelManager>(); }
    void Place(int object, int variation) {
        Manager().OnSpriteClick(object);
        Manager().OnUIListOptionClick(variation);
    }
    // Objects of that name in every loaded scene, the survivors' included.
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& scene : world->scenes()) {
            // Inactive objects are counted too, unlike with Find, so a canvas that was put away
            // still gives 1.
            scene->ForEachObject([&](engine::GameObject& o) { n += o.name == name; });
        }
        return n;
    }
    int Hits(const std::string& what) {
        // The list is static and lasts across scene loads, so a reload adds to the counts of the
        // level before it.
        return static_cast<int>(std::count(DecorEventProbe::Hits().begin(), DecorEventProbe::Hits().end(), what));
    }
};

TEST_F(LevelManagerTest, TheFirstFrameShowsTheCaptionedCountAndStartsTheCompanion) {
    engine::Time::timeScale = 0.0f;  // not reset by this controller
    OpenRoom(Spec(5));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(TextOf("Remaining"), "ITEMS REMAINING : 5");
    EXPECT_EQ(TextOf("Coins"), "1000");
    // The order is part of the check: OnInit comes with enabling the controller, before the set-up
    // leads to OnNewLevelLoad.
    EXPECT_EQ(DecorEventProbe::Hits(), (std::vector<std::string>{"OnInit", "OnNewLevelLoad"}));
    EXPECT_TRUE(engine::GameObject::Find("Canvas")->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("Main Camera")->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("Render Camera"), nullptr);  // inactive
    EXPECT_TRUE(engine::GameObject::Find("Room")->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("Director"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("List 0"), nullptr);
    EXPECT_TRUE(engine::GoogleAnalytics::instance->screens().empty());
    EXPECT_EQ(StateOf(Manager(), "_gameManagerTemp"), "Companion");  // the reference, by object
    Place(3, 1);
    EXPECT_EQ(TextOf("Remaining"), "ITEMS REMAINING : 4");
    EXPECT_TRUE(engine::GameObject::Find("Object 3/Variation 1")->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("Marker 3"), nullptr);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(LevelManagerTest, OnInitIsRaisedEachTimeTheControllerIsEnabled) {
    OpenRoom(Spec());
    engine::GameObject* controller = engine::GameObject::Find("Controller");
    controller->SetActive(false);
    controller->SetActive(true);
    EXPECT_EQ(Hits("OnInit"), 2);
    // Enabling the controller again does not repeat the set-up, so this count stays at 1.
    EXPECT_EQ(Hits("OnNewLevelLoad"), 1);
}

TEST_F(LevelManagerTest, CompletionPaysTheCoinsButWritesNoStatusShowsNoPanelAndRaisesNothing) {
    // With the other controller, finishing index 2 writes Mode0LevelStatus3; here the loop over
    // the store must find no such key.
    prefs.SetInt("CurrentlyActiveLevel", 2);
    RoomSpec spec = Spec(2);
    spec.levelNum = 4;
    OpenRoom(spec);
    Place(0, 0);
    Place(1, 1);
    EXPECT_TRUE(Obj("Director")->GetComponent<engine::PlayableDirector>()->isPlaying());
    EXPECT_TRUE(Shown("Render Camera"));
    EXPECT_FALSE(Shown("Main Camera"));
    EXPECT_TRUE(Shown("CutScenes"));
    EXPECT_EQ(Util::coinsAmount, 1000);
    Manager().LevelComplete();  // a binding as well: still one payment
    Frames(120);
    // Level number 4 gives 1000 + 200 * 4; a second payment would make it 2600.
    EXPECT_EQ(Util::coinsAmount, 1800);
    EXPECT_EQ(Stored("_COINS"), 1800);
    EXPECT_EQ(TextOf("Coins"), "1800");
    for (const auto& [key, value] : prefs.values()) EXPECT_NE(key.rfind("Mode0LevelStatus", 0), 0u) << key;
    EXPECT_TRUE(Shown("CompletePanel"));  // as the scene has it: this controller knows no panel
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_FALSE(Obj("Music")->GetComponent<engine::AudioSource>()->isPlaying());
    // In these rooms the event comes from the companion's LevelComplete, not from the controller's
    // method of the same name.
    EXPECT_EQ(Hits("OnLevelComplete"), 0);
    EXPECT_EQ(Errors(), 0u);
}

// Everything that can follow a finished room, or come with it: the room is paid once.
enum class Again {
    Nothing,
    BindingAfterTheLastChoice,
    BindingBeforeTheLastChoice,
    ChoiceAfterThePay,
    BackKeyAfterThePay
};

const char* NameOf(Again again) {
    // Indexed by the enumerator's value, so names and enumerators must keep the same order and
    // number: ChoiceAfterThePay is 3 and reads the fourth name. They also serve as test names,
    // which is why they contain no spaces or punctuation.
    static const char* const names[] = {"Nothing", "BindingAfterTheLastChoice", "BindingBeforeTheLastChoice",
                                        "ChoiceAfterThePay", "BackKeyAfterThePay"};
    return names[static_cast<int>(again)];
}
void PrintTo(Again again, std::ostream* os) { *os << NameOf(again); }
std::string AgainName(const ::testing::TestParamInfo<Again>& info) { return NameOf(info.param); }

class LevelManagerPaysOnceTest : public LevelManagerTest, public ::testing::WithParamInterface<Again> {};

TEST_P(LevelManagerPaysOnceTest, AFinishedRoomPaysItsRewardOnce) {
    const Again again = GetParam();
    RoomSpec spec = Spec(2);
    spec.levelNum = 4;
    OpenRoom(spec);
    Place(0, 0);
    // Called with one object still to place; the last choice right after it must not add a second
    // payment.
    if (again == Again::BindingBeforeTheLastChoice) Manager().LevelComplete();
    Place(1, 1);
    if (again == Again::BindingAfterTheLastChoice) Manager().LevelComplete();
    // Waits for the first change of the coins, whatever led to it, so the cases below act on a
    // room that has just been paid.
    ASSERT_GE(FramesUntil([] { return Util::coinsAmount != 1000; }), 0);
    EXPECT_EQ(Util::coinsAmount, 1800);
    EXPECT_EQ(TextOf("Coins"), "1800");
    switch (again) {
        // Object 1 is already placed, so this is a rechoice in a finished room.
        case Again::ChoiceAfterThePay: Place(1, 2); break;
        case Again::BackKeyAfterThePay:
            PressKey(engine::KeyCode::Escape);
            ASSERT_GE(FramesUntilScene("MainMenu"), 0);
            break;
        default: break;
    }
    Frames(120);
    EXPECT_EQ(Util::coinsAmount, 1800);
    EXPECT_EQ(Stored("_COINS"), 1800);
    // After the back key the room's scene is gone and its label with it, so the text is read in
    // the other cases only.
    if (again != Again::BackKeyAfterThePay) {
        EXPECT_EQ(TextOf("Coins"), "1800");
    }
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, LevelManagerPaysOnceTest,
                         ::testing::Values(Again::Nothing, Again::BindingAfterTheLastChoice,
                                           Again::BindingBeforeTheLastChoice, Again::ChoiceAfterThePay,
                                           Again::BackKeyAfterThePay),
                         AgainName);

// A room that is not finished, or whose closing shot never ends, pays nothing.
enum class Unfinished { ARechoiceOnly, BackKeyBeforeTheLastChoice, ClosingShotNeverEnds, CompanionsLevelEvent };

const char* NameOf(Unfinished how) {
    // Position must equal the enumerator's value here too: CompanionsLevelEvent is 3 and reads the
    // last name.
    static const char* const names[] = {"ARechoiceOnly", "BackKeyBeforeTheLastChoice", "ClosingShotNeverEnds",
                                        "CompanionsLevelEvent"};
    return names[static_cast<int>(how)];
}
void PrintTo(Unfinished how, std::ostream* os) { *os << NameOf(how); }
std::string UnfinishedName(const ::testing::TestParamInfo<Unfinished>& info) { return NameOf(info.param); }

class LevelManagerPaysNothingTest : public LevelManagerTest, public ::testing::WithParamInterface<Unfinished> {};

TEST_P(LevelManagerPaysNothingTest, NoRewardIsPaid) {
    const Unfinished how = GetParam();
    RoomSpec spec = Spec(2);
    if (how == Unfinished::ClosingShotNeverEnds) spec.cutSceneSeconds = 3600.0;  // the longest a timeline may last
    OpenRoom(spec);
    // Leaves one of the two objects to place, the common starting point of the cases below.
    Place(0, 0);
    switch (how) {
        case Unfinished::ARechoiceOnly:
            Place(0, 1);  // the same object again: still one to place
            EXPECT_EQ(TextOf("Remaining"), "ITEMS REMAINING : 1");
            break;
        case Unfinished::BackKeyBeforeTheLastChoice:
            PressKey(engine::KeyCode::Escape);
            ASSERT_GE(FramesUntilScene("MainMenu"), 0);
            break;
        case Unfinished::ClosingShotNeverEnds:
            // This finishes the room, so the running timeline alone holds the pay back: the 600
            // frames below are 10 seconds of its 3600.
            Place(1, 0);
            ASSERT_TRUE(Obj("Director")->GetComponent<engine::PlayableDirector>()->isPlaying());
            break;
        case Unfinished::CompanionsLevelEvent:
            // The companion raises the level event without paying, so the event alone is no sign
            // of a finished room.
            engine::GameObject::Find("Companion")->GetComponent<GameManagerTemp>()->LevelComplete();
            EXPECT_EQ(Hits("OnLevelComplete"), 1);
            break;
    }
    Frames(600);
    EXPECT_EQ(Util::coinsAmount, 1000);
    // Not even the unchanged amount may have been written to the store.
    EXPECT_FALSE(prefs.HasKey("_COINS"));
    if (how != Unfinished::BackKeyBeforeTheLastChoice) {
        EXPECT_EQ(TextOf("Coins"), "1000");
        // The music stops once a room is completed, so its playing on confirms that the completion
        // did not run through.
        EXPECT_TRUE(Obj("Music")->GetComponent<engine::AudioSource>()->isPlaying());
    }
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, LevelManagerPaysNothingTest,
                         ::testing::Values(Unfinished::ARechoiceOnly, Unfinished::BackKeyBeforeTheLastChoice,
                                           Unfinished::ClosingShotNeverEnds, Unfinished::CompanionsLevelEvent),
                         UnfinishedName);

// The back key pressed to skip the closing shot still pays the finished room, once.
TEST_F(LevelManagerTest, TheBackKeyDuringTheClosingShotLeavesWithTheRoomPaidOnce) {
    RoomSpec spec = Spec(2);
    spec.cutSceneSeconds = 4.0;
    OpenRoom(spec);
    Place(0, 0);
    Place(1, 0);
    // 30 of the shot's 240 frames, so the key comes well before the normal payment.
    Frames(30);
    ASSERT_TRUE(Obj("Director")->GetComponent<engine::PlayableDirector>()->isPlaying());
    ASSERT_EQ(Util::coinsAmount, 1000);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(Util::coinsAmount, 1600);
    EXPECT_EQ(Stored("_COINS"), 1600);
    ASSERT_GE(FramesUntilScene("MainMenu"), 0);
    // Longer than the whole shot, so a routine that survived the scene change would have paid
    // again.
    Frames(300);
    EXPECT_EQ(Util::coinsAmount, 1600);
}

TEST_F(LevelManagerTest, TheBackKeyLeavesForTheMenuWhileTheCompanionAndItsHiddenCanvasStay) {
    OpenRoom(Spec());
    Util::isComingFromMain = false;
    PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_NE(engine::GameObject::Find("Companion"), nullptr);
    // Counted because Find cannot tell a canvas that is inactive from one that was destroyed.
    EXPECT_EQ(Count("Canvas"), 1);
    // Alive but put away: its buttons would call into the level that is gone.
    EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Controller"), nullptr);
    EXPECT_FALSE(Util::isComingFromMain);
}

// A restart tapped in the frame the back key goes down: the fresh level is gone
// before its first frame, so only the companion's own check can put its canvas away.
TEST_F(LevelManagerTest, ALevelLeftInTheFrameItLoadedLeavesNoControlsOverTheMenu) {
    OpenRoom(Spec());
    // Two loads are asked for within one frame, and the later one, for the menu, has to win.
    engine::GameObject::Find("Companion")->GetComponent<GameManagerTemp>()->Restart();
    Util::LoadLevel("MainMenu");
    Frames(3);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(Count("Companion"), 1);
    EXPECT_EQ(Count("Canvas"), 1);
    EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
    // Back in the level, the same kind of companion shows its controls again.
    Util::LoadLevel("Room 1");
    // The level brings a canvas of its own while the survivor's is still around; one must remain,
    // and it must be active.
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Room 1");
    EXPECT_EQ(Count("Canvas"), 1);
    ASSERT_NE(engine::GameObject::Find("Canvas"), nullptr);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(LevelManagerTest, APausedRestartStaysPausedAndLeavesOneCompanion) {
    OpenRoom(Spec());
    auto* companion = engine::GameObject::Find("Companion")->GetComponent<GameManagerTemp>();
    companion->PauseTime();
    companion->Restart();
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Room 1");
    // The scale is still 0 after the reload because this controller does not reset it, and the
    // load went through although time stood still.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(Count("Companion"), 1);
    EXPECT_EQ(Count("Canvas"), 1);
    EXPECT_TRUE(engine::GameObject::Find("Canvas")->activeSelf());
    EXPECT_EQ(Hits("OnNewLevelLoad"), 2);  // the fresh companion got it, with its fresh bindings
    // Looked up again because the reload put a fresh companion in place of the one the old pointer
    // refers to.
    companion = engine::GameObject::Find("Companion")->GetComponent<GameManagerTemp>();
    companion->Restart();
    Frames(3);
    EXPECT_EQ(Count("Companion"), 1);
    // A second reload shows that companions do not pile up and that the event still comes once for
    // a load.
    EXPECT_EQ(Hits("OnNewLevelLoad"), 3);
    engine::GameObject::Find("Companion")->GetComponent<GameManagerTemp>()->UnPauseTime();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(LevelManagerTest, TheCompanionsMenuActionSetsNoFlagAndItsLevelEventIsBound) {
    OpenRoom(Spec());
    Util::isComingFromMain = false;
    // One flag starts false and the other true, so setting the first or clearing the second would
    // show.
    Util::isComingFromDecor = true;
    auto* companion = engine::GameObject::Find("Companion")->GetComponent<GameManagerTemp>();
    companion->LevelComplete();
    EXPECT_EQ(Hits("OnLevelComplete"), 1);
    companion->LoadMainMenu();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(Util::isComingFromMain);
    EXPECT_TRUE(Util::isComingFromDecor);
}

TEST_F(LevelManagerTest, WithoutTheCompanionTheSetUpEndsAtItsFirstStep) {
    RoomSpec spec = Spec();
    spec.companion = false;
    OpenRoom(spec);
    // One error and no more: the set-up stops at the missing companion, so showing the room and
    // writing the count, which come later, do not happen.
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(Shown("Render Camera"));  // left as the scene has it
    EXPECT_FALSE(Shown("Room"));
    EXPECT_EQ(TextOf("Remaining"), "");
}

}  // namespace
}  // namespace roomy_test
