/*
 * Checks how Application turns a moment into local calendar fields, normalizes the frame rate, and
 * ties the device identifier to the data path. These settings are static and outlive a test, so
 * the tests that change them put the defaults back at the end. The clock cases swap the process's
 * time zone for the length of one test.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/detail/DataDirectory.h"
#include "engine/platform/detail/DeviceId.h"
#include "tests/engine/platform/ScratchDir.h"
#include "tests/support/ScopedEnv.h"

namespace roomy_test {
namespace {

using engine::Application;
using engine::DataDirectory;
using engine::DeviceId;
using engine::LocalDateTime;
using engine::Log;

// Runs a test in a fixed POSIX time zone (no zone database needed) and restores the old one.
class ScopedTimeZone {
public:
    // zone_ is built before this body runs, so tzset reads the new TZ. The C library keeps the
    // zone it last read, so changing the variable alone might not take effect.
    explicit ScopedTimeZone(const char* zone) : zone_("TZ", zone) { ::tzset(); }

private:
    // Members go in reverse order: TZ is put back first, then read again.
    struct Reread {
        ~Reread() { ::tzset(); }
    } reread_;
    ScopedEnv zone_;
};

struct ClockCase {
    const char* name;
    const char* zone;
    long long unixSeconds;
    // Month and day count from 1, weekday from Sunday as 0 and yearDay from 0.
    LocalDateTime expected;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class LocalClockFields : public ::testing::TestWithParam<ClockCase> {};

TEST_P(LocalClockFields, AreCalendarValuesInTheLocalZone) {
    const ClockCase& c = GetParam();
    ScopedTimeZone zone(c.zone);
    const auto moment = std::chrono::system_clock::time_point(std::chrono::seconds(c.unixSeconds));
    const LocalDateTime f = Application::LocalFields(moment);
    const LocalDateTime& e = c.expected;
    EXPECT_EQ(f.year, e.year);
    EXPECT_EQ(f.month, e.month);
    EXPECT_EQ(f.day, e.day);
    EXPECT_EQ(f.hour, e.hour);
    EXPECT_EQ(f.minute, e.minute);
    EXPECT_EQ(f.second, e.second);
    EXPECT_EQ(f.weekday, e.weekday);
    EXPECT_EQ(f.yearDay, e.yearDay);
}

// POSIX zone strings count hours west of Greenwich as positive. EST5 therefore turns second 0 into
// 19:00 on 31 December 1969, and JST-9 turns 23:59:59 on 31 December 2024 into 08:59:59 the next
// day. Day 365 exists only in a leap year, as day numbers start at 0.
INSTANTIATE_TEST_SUITE_P(
    Moments, LocalClockFields,
    ::testing::Values(ClockCase{"Epoch", "UTC0", 0, {1970, 1, 1, 0, 0, 0, 4, 0}},
                      ClockCase{"LeapDay", "UTC0", 951827696, {2000, 2, 29, 12, 34, 56, 2, 59}},
                      ClockCase{"LastSecondOfALeapYear", "UTC0", 1735689599, {2024, 12, 31, 23, 59, 59, 2, 365}},
                      ClockCase{"WestOfGreenwich", "EST5", 0, {1969, 12, 31, 19, 0, 0, 3, 364}},
                      ClockCase{"EastAcrossMidnight", "JST-9", 1735689599, {2025, 1, 1, 8, 59, 59, 3, 0}}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

TEST(Application, ZeroOrNegativeFrameRatesMeanThePlatformDefault) {
    struct Case {
        int set;
        int expected;
    };
    for (const Case c : {Case{60, 60}, Case{1, 1}, Case{0, -1}, Case{-1, -1}, Case{-30, -1}}) {
        Application::SetTargetFrameRate(c.set);
        EXPECT_EQ(Application::targetFrameRate(), c.expected) << "set " << c.set;
    }
    Application::SetTargetFrameRate(Application::kPlatformFrameRate);
}

TEST(Application, TheDeviceIdentifierComesFromTheCurrentDataPath) {
    Log::SetEcho(false);
    test_files::ScratchDir dir;
    Application::SetDataPath(dir / "a");
    const std::string a = Application::deviceUniqueIdentifier();
    EXPECT_EQ(test_files::ReadBytes(dir / "a" / DeviceId::kFileName), a + "\n");
    EXPECT_EQ(Application::deviceUniqueIdentifier(), a);

    Application::SetDataPath(dir / "b");
    const std::string b = Application::deviceUniqueIdentifier();
    EXPECT_NE(b, a);

    Application::SetDataPath(dir / "a");
    // Going back to the first folder brings back its id, so an id remembered from folder b must
    // not be returned here.
    EXPECT_EQ(Application::deviceUniqueIdentifier(), a);

    // An empty path selects the default folder again, so later tests do not use the scratch
    // folder.
    Application::SetDataPath({});
    EXPECT_EQ(Application::dataPath(), DataDirectory::Default());
    Log::SetEcho(true);
}

// A relative --data-dir: files under it are named by absolute paths, which the
// sprite loader needs to see a finished room's picture as inside the folder.
TEST(Application, ARelativeDataPathIsKeptAbsolute) {
    Application::SetDataPath("some/data");
    EXPECT_TRUE(Application::dataPath().is_absolute());
    // The relative path is resolved against the current working directory.
    EXPECT_EQ(Application::dataPath(), std::filesystem::current_path() / "some/data");
    Application::SetDataPath({});
}

}  // namespace
}  // namespace roomy_test
