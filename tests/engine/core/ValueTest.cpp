// Converting an operation's argument to the type it wants: numbers far out of
// an int's range are refused, never cast (which would be undefined).
#include "engine/core/detail/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <stdexcept>

namespace roomy_test {
namespace {

TEST(ValueTest, AsIntTakesWholeNumbersInRangeAndRefusesTheRest) {
    const struct {
        const char* name;
        engine::Value value;
        std::optional<int> expected;  // nullopt: refused
    } cases[] = {
        {"whole float", 3.0f, 3},
        {"lowest int as float", -2147483648.0f, INT_MIN},
        {"2^31 as float", 2147483648.0f, std::nullopt},
        {"1e30", 1e30f, std::nullopt},
        {"1e308 as double", 1e308, std::nullopt},
        {"-1e308 as double", -1e308, std::nullopt},
        {"fraction", 2.5f, std::nullopt},
        {"digits", "42", 42},
        {"too many digits", "99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.expected) {
            EXPECT_EQ(c.value.AsInt(), *c.expected) << c.name;
        } else {
            EXPECT_THROW(c.value.AsInt(), std::invalid_argument) << c.name;
        }
    }
}

}  // namespace
}  // namespace roomy_test
