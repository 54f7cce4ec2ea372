// A rating's row of stars: the earned ones light and pop in one after another,
// the rest stay dim at their size; a row shown again starts from the stars' own size.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StarRow.h"
#include "engine/ui/UiImage.h"

namespace roomy_test {
namespace {

TEST(StarRowSpring, FromNothingPastFullSizeAndSettled) {
    using engine::StarRow;
    EXPECT_EQ(StarRow::ScaleAt(0.0f), 0.0f);
    EXPECT_EQ(StarRow::ScaleAt(-1.0f), 0.0f) << "a star whose turn has not come";
    EXPECT_NEAR(StarRow::ScaleAt(StarRow::kPopSeconds / 3), 1.3f, 1e-4f);
    EXPECT_EQ(StarRow::ScaleAt(StarRow::kPopSeconds), 1.0f);
    EXPECT_EQ(StarRow::ScaleAt(5.0f), 1.0f);
}

class StarRowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject* canvas = MakeCanvas("Canvas");
        rowObject = MakeElement("Row", canvas, {0, 0, 300, 60});
        row = rowObject->AddComponent<engine::StarRow>();
        row->earnedColor = {1, 0.8f, 0, 1};
        row->emptyColor = {0, 0, 0, 0.3f};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* star = MakeImage("Star " + std::to_string(i), rowObject, {i * 64.0f, 0, 56, 56});
            row->stars.emplace_back(star->GetComponent<engine::UiImage>());
        }
    }
    float Size(int i) const { return row->stars[i]->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x; }
    glm::vec4 Colour(int i) const { return row->stars[i]->color; }

    engine::GameObject* rowObject = nullptr;
    engine::StarRow* row = nullptr;
};

TEST_F(StarRowTest, EarnedStarsPopInTurnAndTheRestStayDim) {
    Frame();
    row->Show(2);
    EXPECT_EQ(Colour(0), row->earnedColor);
    EXPECT_EQ(Colour(1), row->earnedColor);
    EXPECT_EQ(Colour(2), row->emptyColor);
    EXPECT_EQ(Size(0), 0.0f) << "out of nothing";
    EXPECT_EQ(Size(2), 56.0f) << "a dim star stands at its size";
    Frames(6);  // 0.1 s: the first is on its way, the second waits its turn
    EXPECT_GT(Size(0), 56.0f);
    EXPECT_EQ(Size(1), 0.0f);
    Frames(12);  // 0.3 s
    EXPECT_GT(Size(1), 0.0f);
    Frames(30);
    EXPECT_EQ(Size(0), 56.0f);
    EXPECT_EQ(Size(1), 56.0f);
    EXPECT_EQ(Size(2), 56.0f);
    EXPECT_EQ(row->earned(), 2);
}

TEST_F(StarRowTest, ShownAgainOrHiddenMidPopItKeepsTheStarsOwnSize) {
    Frame();
    row->Show(3);
    Frames(6);  // the first star is sprung past its size
    row->Show(3);
    Frames(60);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Size(i), 56.0f) << "star " << i;
    row->Show(1);
    Frames(6);
    rowObject->SetActive(false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Size(i), 56.0f) << "star " << i << " once hidden";
    EXPECT_EQ(Colour(1), row->emptyColor);
}

TEST_F(StarRowTest, ARatingOutsideTheRowIsHeldToIt) {
    Frame();
    row->Show(7);
    EXPECT_EQ(row->earned(), 3);
    row->Show(-2);
    EXPECT_EQ(row->earned(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Colour(i), row->emptyColor);
}

}  // namespace
}  // namespace roomy_test
