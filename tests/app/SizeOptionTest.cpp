// --size WxH: what it accepts, what it refuses and why, and that a headless
// host draws at that size.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/SizeOption.h"
#include "engine/render/Screen.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {
namespace {

// Runs a table of size texts through ParseScreenSize, then starts a real Host to see a size arrive
// in engine::Screen. A row with width 0 expects a refusal, and its error is matched as a substring
// of the reported reason; any other row expects exactly its width and height. The host test skips
// the text parser and sets the two numbers in HostOptions directly, so the halves can fail
// independently.
struct SizeCase {
    const char* name;
    const char* text;
    int width, height;  // 0: refused
    const char* error;  // part of the reason when refused
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class SizeOptionTable : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeOptionTable, ParsesOrSaysWhy) {
    const SizeCase& c = GetParam();
    std::string error;
    const std::optional<roomy::ScreenSize> size = roomy::ParseScreenSize(c.text, error);
    // Width alone picks the branch, so a refused row's height is not looked at. The early return
    // keeps the checks below from dereferencing an empty optional.
    if (c.width == 0) {
        EXPECT_FALSE(size);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
}

// The minimum is inclusive: 1024x576 passes, while 1023x768 and 1280x575 each miss it by one on a
// single side. A number too big to parse counts as malformed, not as above 8192. The name
// generator turns each row's name into part of the test name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SizeOptionTable,
                         ::testing::Values(SizeCase{"Default", "1280x720", 1280, 720, ""},
                                           SizeCase{"FourThree", "1024x768", 1024, 768, ""},
                                           SizeCase{"Ultrawide", "2560x1080", 2560, 1080, ""},
                                           SizeCase{"TheMinimumItself", "1024x576", 1024, 576, ""},
                                           SizeCase{"NarrowerThanTheMinimum", "1023x768", 0, 0, "at least 1024x576"},
                                           SizeCase{"LowerThanTheMinimum", "1280x575", 0, 0, "at least 1024x576"},
                                           SizeCase{"Huge", "9000x1080", 0, 0, "at most 8192"},
                                           SizeCase{"Overflowing", "99999999999x720", 0, 0, "expected WIDTHxHEIGHT"},
                                           SizeCase{"CapitalX", "1280X720", 0, 0, "expected WIDTHxHEIGHT"},
                                           SizeCase{"Signs", "+1280x720", 0, 0, "expected WIDTHxHEIGHT"},
                                           SizeCase{"Spaces", "1280 x 720", 0, 0, "expected WIDTHxHEIGHT"},
                                           SizeCase{"OneSide", "1280x", 0, 0, "expected WIDTHxHEIGHT"},
                                           SizeCase{"TwoXs", "1280x720x2", 0, 0, "expected WIDTHxHEIGHT"},
                                           SizeCase{"Empty", "", 0, 0, "expected WIDTHxHEIGHT"}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

class HostSizeTest : public HostFixture {};

TEST_F(HostSizeTest, AHeadlessHostDrawsAtTheSizeAsked) {
    ScopedScreenSize screen;
    roomy::HostOptions options = Options();
    // The size has to be in the options before the Host is constructed from them; Screen is read
    // only after Prepare has succeeded.
    options.width = 2560;
    options.height = 1080;
    host = std::make_unique<roomy::Host>(options);
    ASSERT_TRUE(host->Prepare());
    EXPECT_EQ(engine::Screen::width, 2560);
    EXPECT_EQ(engine::Screen::height, 1080);
}

}  // namespace
}  // namespace roomy_test
