// A win's confetti: thrown up, then falling; gone once its time is over; the
// same shower every time; drawn again from the start when shown again.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/detail/ConfettiBurst.h"

namespace roomy_test {
namespace {

float MeanHeight(const std::vector<engine::ConfettiBurst::Piece>& pieces) {
    float sum = 0;
    for (const auto& p : pieces) sum += p.at.y;
    return pieces.empty() ? 0.0f : sum / static_cast<float>(pieces.size());
}

TEST(ConfettiBurst, RisesThenFallsAndEnds) {
    engine::ConfettiBurst burst;
    const auto start = burst.PiecesAt(0.0f);
    ASSERT_EQ(start.size(), static_cast<std::size_t>(burst.pieces));
    for (const auto& p : start) EXPECT_EQ(p.at, glm::vec2(0.0f));  // from the middle
    const float early = MeanHeight(burst.PiecesAt(0.3f));
    const float late = MeanHeight(burst.PiecesAt(burst.seconds - 0.05f));
    EXPECT_GT(early, 100.0f);
    EXPECT_LT(late, early);
    // Thrown both ways.
    bool left = false, right = false;
    for (const auto& p : burst.PiecesAt(0.5f)) {
        left |= p.at.x < -50.0f;
        right |= p.at.x > 50.0f;
    }
    EXPECT_TRUE(left && right);
    // Fading at the end, then nothing.
    for (const auto& p : burst.PiecesAt(burst.seconds - 0.05f)) EXPECT_LT(p.color.a, 0.2f);
    EXPECT_TRUE(burst.PiecesAt(burst.seconds).empty());
    EXPECT_TRUE(burst.PiecesAt(-0.1f).empty());
}

TEST(ConfettiBurst, TheSameShowerEachTime) {
    engine::ConfettiBurst a, b;
    const auto x = a.PiecesAt(0.7f), y = b.PiecesAt(0.7f);
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(x[i].at, y[i].at);
}

class ConfettiBurstUiTest : public UiTest {};

TEST_F(ConfettiBurstUiTest, ShowingItAgainThrowsItAgainAndItTakesNoPointer) {
    engine::GameObject* canvas = MakeCanvas("Canvas");
    engine::GameObject* panel = MakeElement("Panel", canvas, {0, 0, 1280, 720});
    auto* burst = panel->AddComponent<engine::ConfettiBurst>();
    burst->seconds = 0.5f;
    Frame();
    EXPECT_EQ(engine::UiDrawList::Frame().quads().size(), static_cast<std::size_t>(burst->pieces));
    EXPECT_FALSE(burst->raycastTarget);
    Frames(40);  // 40 frames at 1/60 s: past its half second
    EXPECT_TRUE(engine::UiDrawList::Frame().quads().empty());
    panel->SetActive(false);
    Frame();
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(engine::UiDrawList::Frame().quads().size(), static_cast<std::size_t>(burst->pieces));
}

}  // namespace
}  // namespace roomy_test
