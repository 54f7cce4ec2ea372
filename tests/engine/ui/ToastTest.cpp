// A note's card holds its words: one line in the bar's height, a long note on
// a taller card, the words inside it either way.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/Toast.h"

namespace roomy_test {
namespace {

class ToastTest : public UiTest {
protected:
    // The card's quad and the words' quad of the last frame.
    void Drawn(engine::UiQuad& card, engine::UiQuad& words) {
        Frame();
        bool haveCard = false, haveWords = false;
        for (const engine::UiQuad& q : engine::UiDrawList::Frame().quads()) {
            if (q.image) {
                words = q;
                haveWords = true;
            } else {
                card = q;
                haveCard = true;
            }
        }
        ASSERT_TRUE(haveCard && haveWords);
    }
};

TEST_F(ToastTest, TheCardGrowsToHoldALongNoteAndTheWordsStayInside) {
    MakeCanvas("Canvas");
    engine::UiQuad card, words;
    engine::Toast::Show("Not enough coins");
    Drawn(card, words);
    const float oneLine = card.max.y - card.min.y;
    EXPECT_FLOAT_EQ(oneLine, 58.0f);  // the reference screen: one pixel a unit

    engine::Toast::Show("Another Roomy is open: progress made here will not be saved");
    Drawn(card, words);
    EXPECT_GT(card.max.y - card.min.y, oneLine);
    EXPECT_EQ(card.max.y, 720.0f - 18.0f);  // still hanging from the top bar
    for (const glm::vec2 corner : {words.min, words.max}) {
        EXPECT_GE(corner.x, card.min.x);
        EXPECT_LE(corner.x, card.max.x);
        EXPECT_GE(corner.y, card.min.y);
        EXPECT_LE(corner.y, card.max.y);
    }
}

}  // namespace
}  // namespace roomy_test
