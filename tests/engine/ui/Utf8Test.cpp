// Decoding labels: good sequences of every length, and each kind of bad one
// turning into exactly one replacement character.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/detail/Utf8.h"

namespace roomy_test {
namespace {

struct Utf8Case {
    const char* name;
    // A plain literal ends at its first NUL when it becomes a string, so a case with a NUL inside
    // has to pass its length.
    std::string bytes;
    std::u32string expected;
    // Found by gtest through the argument's type, so a failing case prints its name instead of its
    // raw bytes.
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8Table : public ::testing::TestWithParam<Utf8Case> {};

// Whole strings are compared, so one replacement character too many or too few fails just as a
// wrong one does.
TEST_P(Utf8Table, Decodes) { EXPECT_EQ(engine::DecodeUtf8(GetParam().bytes), GetParam().expected); }

constexpr char32_t R = engine::kReplacementCharacter;

// Some literals are split because a hex escape swallows every hex digit after it: "\xac" followed
// directly by 5 would be read as one escape. A sequence cut short costs one R for all its bytes,
// and the character that broke it is kept: e2 82 a gives R, a. Stray continuations and invalid
// lead bytes cost one R each. The overlong case holds two sequences, of two and three bytes, hence
// two R. The last bad case would decode to 0x110000, one past the highest code point, 0x10FFFF.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Table,
                         ::testing::Values(Utf8Case{"Ascii", "Coins: 10\n", U"Coins: 10\n"},
                                           Utf8Case{"TwoBytes", "Caf\xc3\xa9", U"Caf\u00e9"},
                                           Utf8Case{"ThreeBytes",
                                                    "\xe2\x82\xac"
                                                    "5",
                                                    U"\u20ac5"},
                                           Utf8Case{"FourBytes", "\xf0\x9f\x8e\x81", U"\U0001F381"},
                                           Utf8Case{"StrayContinuations",
                                                    "a\x80\xbf"
                                                    "b",
                                                    {U'a', R, R, U'b'}},
                                           Utf8Case{"InvalidLeadBytes",
                                                    "\xff\xfe"
                                                    "a",
                                                    {R, R, U'a'}},
                                           Utf8Case{"TruncatedBeforeAscii",
                                                    "\xe2\x82"
                                                    "a",
                                                    {R, U'a'}},
                                           Utf8Case{"TruncatedAtTheEnd", "a\xf0\x9f\x8e", {U'a', R}},
                                           Utf8Case{"Overlong", "\xc0\xaf\xe0\x80\xaf", {R, R}},
                                           Utf8Case{"Surrogate",
                                                    "\xed\xa0\x80"
                                                    "a",
                                                    {R, U'a'}},
                                           Utf8Case{"AboveTheLastCodePoint", "\xf4\x90\x80\x80", {R}},
                                           Utf8Case{"NulInside", std::string("a\0b", 3), std::u32string(U"a\0b", 3)}),
                         [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
