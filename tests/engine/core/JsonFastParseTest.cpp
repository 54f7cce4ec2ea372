// The quick JSON reader: whatever it takes on must come out exactly as nlohmann
// parses it (types included: unsigned, signed and float numbers differ in
// dumps and field reads), and whatever it declines nlohmann must still read or
// reject with its own message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/detail/JsonFastParse.h"
#include "engine/core/detail/JsonText.h"

namespace roomy_test {
namespace {

using json = nlohmann::json;

// Equal values of equal types all the way down; floats bit for bit (so -0.0 is not 0.0).
::testing::AssertionResult Same(const json& a, const json& b, const std::string& where = "$") {
    // nlohmann's own == treats numbers of different types as equal, so an unsigned 1, a signed 1
    // and 1.0 would all pass the comparison at the end. The type has to be settled before any
    // value is looked at.
    if (a.type() != b.type()) {
        return ::testing::AssertionFailure() << where << ": " << a.type_name() << " against " << b.type_name() << " ("
                                             << a.dump() << " / " << b.dump() << ")";
    }
    if (a.is_number_float()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        // == would call -0.0 and 0.0 equal although their sign bits differ, so the eight bytes are
        // compared instead.
        if (std::memcmp(&x, &y, sizeof x) != 0) {
            return ::testing::AssertionFailure() << where << ": " << a.dump(-1) << " against " << b.dump(-1);
        }
    } else if (a.is_array()) {
        // Equal sizes are what keep b[i] in range in the loop below; the const operator[] does no
        // bounds check.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto inner = Same(a[i], b[i], where + "[" + std::to_string(i) + "]");
            // The innermost failure is handed up unchanged. Its path has grown on the way down, as
            // in $.objects[0].name, so the message points at the exact value that differs.
            if (!inner) return inner;
        }
    } else if (a.is_object()) {
        // With equal counts, finding each key of a in b is enough to prove that the key sets
        // match; no second pass from b to a is needed.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": key counts differ";
        for (auto it = a.begin(); it != a.end(); ++it) {
            // This must come before b[it.key()], because the const operator[] needs the key to be
            // present.
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << where << ": no key " << it.key();
            auto inner = Same(it.value(), b[it.key()], where + "." + it.key());
            if (!inner) return inner;
        }
    } else if (a != b) {
        // Strings, booleans, nulls and integers end up here, where == is exact because the types
        // are already known to agree.
        return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
    }
    return ::testing::AssertionSuccess();
}

// The texts are C strings, so a case cannot hold a NUL byte: the std::string made from it would
// end there.
class FastParseTakesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FastParseTakesTest, BuildsWhatNlohmannBuilds) {
    const std::string text = GetParam();
    const auto fast = engine::ParseJsonFast(text);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(fast.has_value()) << "declined " << text;
    EXPECT_TRUE(Same(*fast, json::parse(text))) << text;
}

// The number cases sit at type borders. 0 is unsigned, -0 is a signed integer and -0.0 a float;
// 18446744073709551615 is the last unsigned value and -9223372036854775808 the last signed one,
// and one step past either gives a float. With the repeated key "a" the last value wins, so a is
// [2]. Test names use the index because GoogleTest does not accept JSON punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, FastParseTakesTest,
    ::testing::Values(R"({"objects": [{"name": "A", "position": [1, -2, 3.5], "components": [{"type": "T"}]}]})", "0",
                      "-0", "7", "-7", "18446744073709551615", "-9223372036854775808", "9223372036854775808", "0.0",
                      "-0.0", "1e5", "1E+2", "2.5e-3", "-1.25E-2", "0.1", "3.141592653589793",
                      "1.7976931348623157e308", "2.2250738585072014e-308", "123456789012345678901234567890.0", "true",
                      "false", "null", R"("")", R"("quote \" backslash \\ slash \/ \b\f\n\r\t end")",
                      "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
                      "\"\xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF\"", "[]", "{}", "[[], {}, [[1]], {\"a\": {}}]",
                      R"({"a": 1, "a": [2], "b": 3})", " \t\r\n{ \"k\" : [ 1 , 2 ] } \n",
                      R"({"b": 1, "a": 2, "c": {"z": 0, "y": 1}})",
                      // escapes, integers past 64 bits (floats to both), a subnormal, a byte order mark
                      "\"\\u00e9\"", "\"\\ud83d\\ude00\"", "18446744073709551616", "-9223372036854775809", "4.9e-324",
                      "\xEF\xBB\xBF{}",
                      // zero with an exponent (RapidJSON's own number reading made 0e200 8.4e298)
                      "0e200", "[0e40, -0e5, 0E-7, 0.0e300]"),
    [](const ::testing::TestParamInfo<const char*>& info) { return "Case" + std::to_string(info.index); });

// Only the refusal is checked with these texts. The message that follows is checked for five of
// them in MalformedTextKeepsNlohmannsMessage below.
class FastParseDeclinesTest : public ::testing::TestWithParam<const char*> {};

// Declined text goes to nlohmann: malformed text must end in its message.
TEST_P(FastParseDeclinesTest, LeavesItToNlohmann) {
    const std::string text = GetParam();
    EXPECT_FALSE(engine::ParseJsonFast(text).has_value()) << text;
}

// Some of these are easy to take for valid: 1e400 fits the grammar but exceeds the largest double,
// the tab case holds a raw tab and not the escape \t, and comments are refused by nlohmann's
// default parse too. The text "\xBB\xBF" "1" is split in two because a hex escape would swallow
// the digit 1.
INSTANTIATE_TEST_SUITE_P(
    NotItsOwn, FastParseDeclinesTest,
    ::testing::Values("", " ", "[1,]", "{\"a\":1,}", "[1 2]", "{\"a\" 1}", "{a: 1}", "01", "-", "1.", ".5", "+1", "1e",
                      "1e+", "--1", "tru", "nul", "[1] x", "[", "{", "\"open", "// c\n1", "/* c */ 1", "\"tab\there\"",
                      "\"\\x\"", "1e400", "-1e400", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\x9F\xBF\"",
                      "\"\xED\xA0\x80\"", "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"",
                      "\"\x80\"", "\"\xC3\"", "\"\xE2\x82\"", "{\"a\":1}}", "[1]]",
                      // pieces of a byte order mark (RapidJSON's memory stream skipped each byte alone)
                      "\xBF{}", "\xBB[1]",
                      "\xBB\xBF"
                      "1",
                      "\xEF{}", "\xEF\xBB{}", "\xEF\xBB\xBF\xBF{}"),
    [](const ::testing::TestParamInfo<const char*>& info) { return "Case" + std::to_string(info.index); });

// Nesting past the content limit is left to ParseJsonText's own report; up to it, the reader takes it.
TEST(JsonFastParseTest, TakesNestingUpToTheContentLimitOnly) {
    // nested(3) gives [[[]]], so the depth is exactly the number of opening brackets.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(engine::ParseJsonFast(nested(engine::kMaxJsonDepth)).has_value());
    EXPECT_FALSE(engine::ParseJsonFast(nested(engine::kMaxJsonDepth + 1)).has_value());
    EXPECT_FALSE(engine::ParseJsonFast(nested(100000)).has_value());  // and never overflows the stack

    std::vector<std::string> seen;
    const auto collect = [&](const json& element) { seen.push_back(element.dump()); };
    // The outer object and its "objects" array already use two levels, so an inner text of
    // kMaxJsonDepth - 2 lands exactly on the limit. The second call below wraps it in one more
    // array and goes one level over.
    const std::string inner = nested(engine::kMaxJsonDepth - 2);
    EXPECT_TRUE(engine::ReadJsonArrayMembersFast(R"({"objects": [)" + inner + "]}", "objects", collect));
    EXPECT_FALSE(engine::ReadJsonArrayMembersFast(R"({"objects": [[)" + inner + "]]}", "objects", collect));
}

TEST(JsonFastParseTest, HandsOutEachMemberOfTheOneKeyOnly) {
    std::vector<std::string> seen;
    // Members are kept as compact dumps, so the spacing of the source drops out: {"a": 1} is
    // recorded as {"a":1}.
    const auto collect = [&](const json& element) { seen.push_back(element.dump()); };
    EXPECT_TRUE(engine::ReadJsonArrayMembersFast(R"( {"objects" : [ {"a": 1}, [2], "x" ] } )", "objects", collect));
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"a":1})", "[2]", R"("x")"}));
    // Without this the members of the first call would still be there and the check for no members
    // would fail.
    seen.clear();
    // An empty array is a success without any calls, which is not the same as a refusal.
    EXPECT_TRUE(engine::ReadJsonArrayMembersFast(R"({"objects": []})", "objects", collect));
    EXPECT_TRUE(seen.empty());
    // Another key, a second key, a value that is not an array, an outer array, trailing text, a
    // trailing comma and empty text are all refused. Only the return value is checked, so a caller
    // should not conclude from this test that no member was handed out before a refusal.
    for (const char* other : {R"({"things": [1]})", R"({"objects": [1], "more": 2})", R"({"objects": {}})",
                              R"([{"objects": [1]}])", R"({"objects": [1]} x)", R"({"objects": [1,]})", ""}) {
        EXPECT_FALSE(engine::ReadJsonArrayMembersFast(other, "objects", collect)) << other;
    }
}

// Malformed text keeps nlohmann's wording through ParseJsonText.
TEST(JsonTextTest, MalformedTextKeepsNlohmannsMessage) {
    for (const char* text : {"[1,]", "{\"a\":1,}", "\"\xC3\"", "1e400", "[1] x"}) {
        // The expected wording is taken from nlohmann at run time, so the test follows the library
        // that is linked and holds no copy of its messages.
        std::string expected;
        try {
            [[maybe_unused]] const json parsed = json::parse(text);
        } catch (const json::exception& e) {
            expected = e.what();
        }
        // An empty expectation would make the search below succeed at position 0 in any error
        // text, so the test stops here if nlohmann did not throw.
        ASSERT_FALSE(expected.empty()) << text;
        std::string error;
        EXPECT_FALSE(engine::ParseJsonText(text, error).has_value()) << text;
        // A search and not an equality, so ParseJsonText may put its own words around the excerpt.
        EXPECT_NE(error.find(engine::TextExcerpt(expected, 160)), std::string::npos) << error;
    }
}

// A caller's own nesting limit holds on the quick path too.
TEST(JsonTextTest, ANestingLimitOfTheCallersOwnHoldsForWellFormedText) {
    std::string error;
    // The third bracket opens level three, one more than the limit of 2, and it is byte 3 when
    // counting from 1.
    EXPECT_FALSE(engine::ParseJsonText("[[[1]]]", error, 2).has_value());
    EXPECT_EQ(error, "arrays and objects nested deeper than 2 levels (at byte 3)");
    error.clear();
    // The same text with the limit raised by one is accepted, so a document exactly at the limit
    // passes.
    const auto document = engine::ParseJsonText("[[[1]]]", error, 3);
    ASSERT_TRUE(document.has_value()) << error;
    EXPECT_EQ((*document)[0][0][0], 1);
}

// The number is 2^64, one more than the largest unsigned 64-bit value, so it must arrive as a
// float. The escape must arrive as the two UTF-8 bytes of the letter.
TEST(JsonTextTest, EscapesAndIntegersPast64BitsReadAsNlohmannReadsThem) {
    std::string error;
    const auto document = engine::ParseJsonText(R"({"t": "\u00e9", "n": 18446744073709551616})", error);
    ASSERT_TRUE(document.has_value()) << error;
    EXPECT_EQ((*document)["t"], "\xC3\xA9");
    EXPECT_TRUE((*document)["n"].is_number_float());
}

// Random documents, numbers from random bit patterns included, written by nlohmann and read back both ways.
json RandomValue(std::mt19937_64& rng, int depth) {
    // Kinds 6 and 7 are the array and the object. Past depth 3 only kinds 0 to 5 can be drawn,
    // which ends the recursion: containers occur at depths 0 to 3 and depth 4 holds plain values.
    const int kind = static_cast<int>(rng() % (depth > 3 ? 6 : 8));
    switch (kind) {
        case 0: return rng() % 2 == 0;
        case 1: return nullptr;
        case 2: return static_cast<std::int64_t>(rng());
        // The random shift of 0 to 63 bits spreads the values over all lengths. Unshifted, nearly
        // all of them would have 19 or 20 digits.
        case 3: return static_cast<std::uint64_t>(rng() >> (rng() % 64));
        case 4: {
            double d = 0.0;
            // NaN and the infinities are drawn again, since JSON has no form for them and nlohmann
            // writes them as null.
            do {
                const std::uint64_t bits = rng();
                std::memcpy(&d, &bits, sizeof d);
            } while (!std::isfinite(d));
            return d;
        }
        case 5: {
            static const char* const kPieces[] = {"a",  "Turner 12", "\"",       "\\",           "\n",
                                                  "\t", "/",         "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                                  " "};
            std::string s;
            // The count is drawn once and then run down; a draw in the loop condition would be
            // repeated on each pass. Zero pieces give the empty string.
            for (int i = static_cast<int>(rng() % 6); i > 0; --i) s += kPieces[rng() % std::size(kPieces)];
            return s;
        }
        case 6: {
            json a = json::array();
            for (int i = static_cast<int>(rng() % 5); i > 0; --i) a.push_back(RandomValue(rng, depth + 1));
            return a;
        }
        default: {
            json o = json::object();
            for (int i = static_cast<int>(rng() % 5); i > 0; --i) {
                // There are only eight key names, so a name can come up twice. The later value
                // then replaces the earlier one and the object has fewer members than were drawn.
                o["k" + std::to_string(rng() % 8)] = RandomValue(rng, depth + 1);
            }
            return o;
        }
    }
}

TEST(JsonFastParseTest, RandomDocumentsReadAsNlohmannReadsThem) {
    // With a fixed seed and plain % in place of library distributions, each run goes through the
    // same documents, so a failing round can be repeated.
    std::mt19937_64 rng(17);
    for (int round = 0; round < 3000; ++round) {
        // Even rounds are written compactly and odd rounds indented by two spaces, so whitespace
        // between tokens is read as well.
        const std::string text = RandomValue(rng, 0).dump(round % 2 == 0 ? -1 : 2);
        // The reference is the parsed text and not the generated value, because writing loses some
        // types: a signed 5 is written as 5 and comes back unsigned.
        const json reference = json::parse(text);
        const auto fast = engine::ParseJsonFast(text);
        ASSERT_TRUE(fast.has_value()) << "declined " << text;
        ASSERT_TRUE(Same(*fast, reference)) << text;
    }
}

}  // namespace
}  // namespace roomy_test
