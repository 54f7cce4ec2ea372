// A counting label: growth runs up from the old number, anything else shows at
// once, and a new rise during a run starts from what is on screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/detail/CountUp.h"

namespace roomy_test {
namespace {

using engine::CountUp;

long long Number(const std::string& s) { return std::stoll(s); }

TEST(CountUp, TheFirstValueShowsAtOnce) {
    CountUp c;
    EXPECT_EQ(c.Shown("1000", 5.0), "1000");
    EXPECT_EQ(c.Shown("1000", 5.5), "1000");
}

TEST(CountUp, AGrowingNumberRunsUpAndEndsOnTheValue) {
    CountUp c;
    c.Shown("1000", 0.0);
    EXPECT_EQ(c.Shown("1200", 1.0), "1000");  // the run starts from the old value
    long long last = 1000;
    for (double t = 1.1; t < 1.0 + CountUp::kSeconds; t += 0.1) {
        const long long now = Number(c.Shown("1200", t));
        EXPECT_GE(now, last) << t;
        EXPECT_LT(now, 1200) << t;
        last = now;
    }
    EXPECT_GT(last, 1100);  // eased out: most of the way early
    EXPECT_EQ(c.Shown("1200", 1.0 + CountUp::kSeconds), "1200");
    EXPECT_EQ(c.Shown("1200", 9.0), "1200");
}

TEST(CountUp, OtherChangesShowAtOnce) {
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"1200", "1100"}, {"1200", "1200 coins"}, {"abc", "1200"}, {"", "5"}, {"7", "-3"}};
    for (const auto& k : cases) {
        CountUp c;
        c.Shown(k.from, 0.0);
        EXPECT_EQ(c.Shown(k.to, 0.1), k.to) << k.from << " -> " << k.to;
    }
}

TEST(CountUp, ARiseDuringARunGoesOnFromWhatIsShown) {
    CountUp c;
    c.Shown("0", 0.0);
    c.Shown("100", 0.0);
    const long long midway = Number(c.Shown("100", CountUp::kSeconds / 2));
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 100);
    EXPECT_EQ(Number(c.Shown("300", CountUp::kSeconds / 2)), midway);  // no jump back or ahead
    EXPECT_EQ(c.Shown("300", CountUp::kSeconds * 1.5 + 0.01), "300");
}

TEST(CountUp, WholeNumbersOnly) {
    EXPECT_EQ(engine::ParseWholeNumber("1200"), 1200);
    EXPECT_EQ(engine::ParseWholeNumber("-5"), -5);
    EXPECT_FALSE(engine::ParseWholeNumber(""));
    EXPECT_FALSE(engine::ParseWholeNumber("12a"));
    EXPECT_FALSE(engine::ParseWholeNumber(" 12"));
    EXPECT_FALSE(engine::ParseWholeNumber("99999999999999999999"));
}

}  // namespace
}  // namespace roomy_test
