// A piece that appears in play pops into place from its own scale and ends on
// it exactly; one shown with its scene does not pop.
#include "engine/timeline/detail/PopIn.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/TestWorld.h"

namespace roomy_test {
namespace {

TEST(PopIn, SpringsFromSeventyPercentPastFullSizeAndSettles) {
    EXPECT_FLOAT_EQ(engine::PopIn::ScaleAt(0.0f), 0.7f);
    float peak = 0.0f;
    for (float t = 0.0f; t < engine::PopIn::kSeconds; t += 0.01f) peak = std::max(peak, engine::PopIn::ScaleAt(t));
    EXPECT_GT(peak, 1.0f);
    EXPECT_LT(peak, 1.15f);
    EXPECT_FLOAT_EQ(engine::PopIn::ScaleAt(engine::PopIn::kSeconds), 1.0f);
    EXPECT_FLOAT_EQ(engine::PopIn::ScaleAt(5.0f), 1.0f);
}

class PopInWorldTest : public WorldTest {};

TEST_F(PopInWorldTest, APieceShownInPlayPopsAndEndsOnItsOwnScale) {
    WriteScenes({{"S", R"({"objects": [
      {"name": "Shown", "scale": [2, 2, 2], "components": [{"type": "PopIn"}]},
      {"name": "Placed", "active": false, "scale": [1.5, 1, 0.5], "components": [{"type": "PopIn"}]}]})"}});
    ASSERT_TRUE(world->LoadScene("S"));
    Frames(2);
    engine::GameObject *shown = nullptr, *placed = nullptr;
    world->activeScene().ForEachObject([&](engine::GameObject& o) {
        if (o.name == "Shown") shown = &o;
        if (o.name == "Placed") placed = &o;
    });
    ASSERT_TRUE(shown && placed);
    EXPECT_EQ(shown->transform().localScale(), glm::vec3(2.0f));  // there from the start

    placed->SetActive(true);
    const glm::vec3 own(1.5f, 1.0f, 0.5f);
    EXPECT_EQ(placed->transform().localScale(), own * 0.7f);
    Frames(3);
    EXPECT_NE(placed->transform().localScale(), own);
    Frames(30);  // half a second: past the pop
    EXPECT_EQ(placed->transform().localScale(), own);
    // Hidden mid-pop, it keeps its own scale for next time.
    placed->SetActive(false);
    placed->SetActive(true);
    Frames(2);
    placed->SetActive(false);
    EXPECT_EQ(placed->transform().localScale(), own);
}

}  // namespace
}  // namespace roomy_test
