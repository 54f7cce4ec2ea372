// The keyboard's focus: which buttons take it, the order Tab and the arrows walk
// them, Return's click, and where the ring goes when a panel opens or closes.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/UiFocus.h"

namespace roomy_test {
namespace {

using engine::KeyCode;
using engine::UiFocus;

// Four buttons in two rows:  A B
//                            C D
class UiFocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world->AddSubsystem(&keys);
        canvas = MakeCanvas("Canvas");
        a = MakeButton("A", canvas, {100, 500, 200, 80});
        b = MakeButton("B", canvas, {500, 510, 200, 60});  // a little lower: still the same row
        c = MakeButton("C", canvas, {100, 300, 200, 80});
        d = MakeButton("D", canvas, {500, 300, 200, 80});
        for (engine::Button* button : {a, b, c, d}) {
            button->SetHandler([this, button] { clicked.push_back(button->gameObject().name); });
        }
        Frame();
    }
    void TearDown() override {
        world->RemoveSubsystem(&keys);
        UiTest::TearDown();
    }
    void Press(KeyCode key, bool shift = false) {
        if (shift) keys.QueueKey(KeyCode::LeftShift, true);
        keys.QueueKey(key, true);
        Frame();
        keys.QueueKey(key, false);
        if (shift) keys.QueueKey(KeyCode::LeftShift, false);
        Frame();
    }
    std::string Focused() {
        const engine::Component* f = ui->focus().focused();
        return f ? f->gameObject().name : "none";
    }

    engine::KeyboardState keys;
    engine::GameObject* canvas = nullptr;
    engine::Button *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(UiFocusTest, TabWalksTheButtonsInReadingOrderAndShiftTabGoesBack) {
    EXPECT_EQ(Focused(), "none");  // no ring until a key asks for it
    std::vector<std::string> walked;
    for (int i = 0; i < 5; ++i) {
        Press(KeyCode::Tab);
        walked.push_back(Focused());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"A", "B", "C", "D", "A"}));
    Press(KeyCode::Tab, true);
    EXPECT_EQ(Focused(), "D");
}

struct ArrowCase {
    const char* name;
    std::vector<KeyCode> keys;
    const char* ends;
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class UiFocusArrows : public UiFocusTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(UiFocusArrows, MoveToTheNearestButtonThatWay) {
    Press(KeyCode::Tab);  // the ring on A
    for (KeyCode key : GetParam().keys) Press(key);
    EXPECT_EQ(Focused(), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, UiFocusArrows,
    ::testing::Values(
        ArrowCase{"right_along_the_row", {KeyCode::RightArrow}, "B"},
        ArrowCase{"down_the_column_not_across", {KeyCode::DownArrow}, "C"},
        ArrowCase{"round_the_square", {KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::LeftArrow}, "C"},
        ArrowCase{"nothing_that_way_stays", {KeyCode::UpArrow, KeyCode::LeftArrow}, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFocusTest, ReturnClicksTheRingedButtonOnlyWhileTheRingShows) {
    Press(KeyCode::Return);
    EXPECT_TRUE(clicked.empty());
    Press(KeyCode::Tab);
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(clicked, std::vector<std::string>{"B"});
    // The ring is drawn around B: four strips just outside its rectangle.
    const engine::UiRect rect = b->gameObject().GetComponent<engine::RectTransform>()->GetWorldRect();
    int strips = 0;
    for (const engine::UiQuad& q : engine::UiDrawList::Frame().quads()) {
        if (q.min.x >= rect.min.x - UiFocus::kRingPixels - 0.01f &&
            q.max.x <= rect.max.x + UiFocus::kRingPixels + 0.01f &&
            q.min.y >= rect.min.y - UiFocus::kRingPixels - 0.01f &&
            q.max.y <= rect.max.y + UiFocus::kRingPixels + 0.01f &&
            (q.min.x < rect.min.x || q.max.x > rect.max.x || q.min.y < rect.min.y || q.max.y > rect.max.y)) {
            ++strips;
        }
    }
    EXPECT_EQ(strips, 4);
    // A press of the pointer anywhere hides the ring; Return then does nothing.
    Tap({1000, 100});
    EXPECT_EQ(Focused(), "none");
    Press(KeyCode::Return);
    EXPECT_EQ(clicked, std::vector<std::string>{"B"});
}

TEST_F(UiFocusTest, APanelOnTopLeavesOnlyItsOwnButtonsAndClosingItGivesTheRingBack) {
    // C opens a panel over the lower row; its one button closes it.
    engine::GameObject* panel = MakeImage("Panel", canvas, {0, 200, 1280, 300});
    engine::Button* close = MakeButton("Close", panel, {600, 50, 200, 80});
    close->SetHandler([panel] { panel->SetActive(false); });
    panel->SetActive(false);
    c->SetHandler([panel] { panel->SetActive(true); });
    Press(KeyCode::Tab);
    Press(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "C");
    Press(KeyCode::Return);
    ASSERT_TRUE(panel->activeSelf());
    std::vector<std::string> names;
    for (const UiFocus::Candidate& candidate : UiFocus::Candidates())
        names.push_back(candidate.item->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Close"}));  // C and D are covered
    EXPECT_EQ(Focused(), "Close");  // the ring moved onto what opened
    Press(KeyCode::Return);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Focused(), "C");
}

TEST_F(UiFocusTest, ClaimedArrowsMoveTheRingOnlyWhileTimeStandsStill) {
    UiFocus::ClaimArrows();
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "none");
    Press(KeyCode::Tab);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "A");
    engine::Time::timeScale = 0.0f;
    Press(KeyCode::DownArrow);
    engine::Time::timeScale = 1.0f;
    UiFocus::ReleaseArrows();
    EXPECT_EQ(Focused(), "C");
}

TEST_F(UiFocusTest, AWorldTargetTakesTheRingLikeAButtonUntilTheUiCoversItOrItGoes) {
    engine::GameObject* thing = scene->CreateObject("Crate");
    auto* owner = thing->AddComponent<UiClickCounter>();
    // On the screen right of B, in B's row.
    UiFocus::AddWorldTarget(
        *owner,
        [] {
            return std::optional<engine::UiRect>(engine::UiRect{{900, 500}, {1000, 580}});
        },
        [owner] { owner->Count(); });
    Press(KeyCode::Tab);
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    ASSERT_EQ(Focused(), "Crate");
    Press(KeyCode::Return);
    EXPECT_EQ(owner->count, 1);
    EXPECT_TRUE(clicked.empty());
    // Any UI target over it hides it from the ring: the ring moves on to what shows.
    engine::GameObject* cover = MakeImage("Cover", canvas, {850, 450, 300, 200});
    Frame();
    EXPECT_EQ(Focused(), "A");
    cover->SetActive(false);
    engine::Destroy(thing);
    Frames(2);
    for (const UiFocus::Candidate& candidate : UiFocus::Candidates())
        EXPECT_NE(candidate.item->gameObject().name, "Crate");
}

// A list that opens beside what opened it covers nothing, so the ring has no reason to
// move: it goes into the list all the same, as a player means to use it next.
TEST_F(UiFocusTest, AClickThatOpensButtonsBesideTheRingTakesItToTheFirstOfThem) {
    engine::GameObject* list = MakeImage("List", canvas, {0, 0, 1280, 150});
    MakeButton("Piece 1", list, {100, 30, 200, 80});
    MakeButton("Piece 2", list, {500, 30, 200, 80});
    list->SetActive(false);
    a->SetHandler([list] { list->SetActive(true); });
    Press(KeyCode::Tab);
    ASSERT_EQ(Focused(), "A");
    Press(KeyCode::Return);
    ASSERT_TRUE(list->activeSelf());
    EXPECT_EQ(Focused(), "Piece 1");
    // A click that opens nothing leaves the ring where it is.
    Press(KeyCode::Tab);
    ASSERT_EQ(Focused(), "Piece 2");
    Press(KeyCode::Return);
    EXPECT_EQ(Focused(), "Piece 2");
}

}  // namespace
}  // namespace roomy_test
