/*
 * Checks that a DeviceId makes an identifier once, keeps it in a file in its data folder and
 * returns the same one from then on. A second instance on the same folder plays the part of a
 * later run, since it can only know the id from the file. File contents and log sequence numbers
 * show what was written and whether anything was reported.
 */
#include "engine/platform/detail/DeviceId.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/platform/ScratchDir.h"

namespace roomy_test {
namespace {

using engine::DeviceId;
using engine::Log;
using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    ScratchDir dir;
};

TEST_F(DeviceIdTest, IsMadeOnceAndReadBackByLaterInstances) {
    const std::size_t since = Log::NextSequence();
    // The data folder does not exist yet, so Get has to create it as well as the file.
    DeviceId first(dir / "data");
    const std::string id = first.Get();
    EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
    EXPECT_EQ(first.Get(), id);
    EXPECT_EQ(ReadBytes(dir / "data" / "device-id"), id + "\n");

    DeviceId second(dir / "data");
    EXPECT_EQ(second.Get(), id);
    // An unchanged sequence number means that no line of any level was logged.
    EXPECT_EQ(Log::NextSequence(), since) << "a first run is not worth a log line";
}

TEST_F(DeviceIdTest, DifferentDataDirectoriesGetDifferentIds) {
    EXPECT_NE(DeviceId(dir / "one").Get(), DeviceId(dir / "two").Get());
}

TEST_F(DeviceIdTest, AnIdWithoutTrailingNewlineIsKept) {
    WriteBytes(dir / "device-id", "0123456789abcdef0123456789abcdef");
    const std::size_t since = Log::NextSequence();
    EXPECT_EQ(DeviceId(dir.path()).Get(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Log::NextSequence(), since);
}

// The id is written through a temporary file of its own: a link planted at a
// predictable temporary name neither stops the write nor redirects it.
TEST_F(DeviceIdTest, ALinkAtTheOldTemporaryNameIsNeitherFollowedNorInTheWay) {
    WriteBytes(dir / "victim", "keep me");
    // Opening this name for writing would follow the link and overwrite the victim; insisting that
    // the name be free would fail and leave no id.
    std::filesystem::create_symlink(dir / "victim", dir / "device-id.tmp");
    const std::string id = DeviceId(dir.path()).Get();
    EXPECT_EQ(ReadBytes(dir / "device-id"), id + "\n");
    EXPECT_EQ(ReadBytes(dir / "victim"), "keep me");
}

struct MalformedCase {
    const char* name;
    std::string bytes;
};
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base.
class MalformedDeviceId : public DeviceIdTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedDeviceId, IsReplacedWithANewIdAndOneLogLine) {
    const std::filesystem::path file = dir / "device-id";
    WriteBytes(file, GetParam().bytes);
    const std::size_t since = Log::NextSequence();

    const std::string id = DeviceId(dir.path()).Get();

    EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
    EXPECT_EQ(ReadBytes(file), id + "\n");
    // Must stop the test on failure, because the next line reads the last log entry and expects it
    // to be this one.
    ASSERT_EQ(Log::NextSequence(), since + 1);
    EXPECT_NE(Log::Lines().back().text.find(file.string()), std::string::npos) << Log::Lines().back().text;
    EXPECT_EQ(DeviceId(dir.path()).Get(), id);
}

// A valid id is exactly 32 lowercase hex digits with at most one newline after them; the short and
// long rows have 31 and 33. The binary row passes its length because a plain C string would end at
// the first zero byte. The huge row has only valid digits, so its length alone rules it out.
INSTANTIATE_TEST_SUITE_P(Files, MalformedDeviceId,
                         ::testing::Values(MalformedCase{"Empty", ""}, MalformedCase{"Words", "hello world"},
                                           MalformedCase{"TooShort", "0123456789abcdef0123456789abcde"},
                                           MalformedCase{"TooLong", "0123456789abcdef0123456789abcdef0"},
                                           MalformedCase{"UpperCase", "0123456789ABCDEF0123456789ABCDEF"},
                                           MalformedCase{"TwoNewlines", "0123456789abcdef0123456789abcdef\n\n"},
                                           MalformedCase{"LeadingSpace", " 0123456789abcdef0123456789abcdef"},
                                           MalformedCase{"Binary", std::string("\0\1\2\3", 4)},
                                           MalformedCase{"Huge", std::string(100000, 'a')}),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace roomy_test
