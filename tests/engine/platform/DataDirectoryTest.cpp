/*
 * Checks how the default data folder is chosen from the environment, how it is created, and when
 * an existing folder is refused. The choice is tested with one environment per table row, while
 * the other tests work on real files in a scratch folder. Refusals show up both as a false return
 * value and as error lines in the log.
 */
#include "engine/platform/detail/DataDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/platform/ScratchDir.h"
#include "tests/support/ScopedEnv.h"

namespace roomy_test {
namespace {

using engine::DataDirectory;
using engine::Log;

struct EnvCase {
    const char* name;
    // nullopt leaves the variable unset, which is a different case from setting it to an empty
    // string.
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<std::string> expected;  // nullopt: the temp-folder fallback
};
void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }

class DataDirectoryChoice : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DataDirectoryChoice, FollowsTheEnvironment) {
    const EnvCase& c = GetParam();
    // Both variables are replaced in every row, so the environment of whoever runs the tests
    // cannot change the result.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);

    const std::filesystem::path chosen = DataDirectory::Default();

    if (c.expected) {
        EXPECT_EQ(chosen, std::filesystem::path(*c.expected));
    } else {
        EXPECT_EQ(chosen.parent_path(), std::filesystem::temp_directory_path());
        // The user id in the name gives each user a separate folder inside the shared temporary
        // directory.
        EXPECT_EQ(chosen.filename(), "roomy-" + std::to_string(::getuid()));
    }
}

// An absolute XDG_DATA_HOME wins and gets /roomy appended. Otherwise an absolute HOME gets
// /.local/share/roomy. A relative path counts as not set, so "data" falls through to HOME, and
// "ann" falls through to the temporary folder.
INSTANTIATE_TEST_SUITE_P(
    Env, DataDirectoryChoice,
    ::testing::Values(EnvCase{"XdgWins", "/srv/data", "/home/ann", "/srv/data/roomy"},
                      EnvCase{"XdgUnset", std::nullopt, "/home/ann", "/home/ann/.local/share/roomy"},
                      EnvCase{"XdgEmpty", "", "/home/ann", "/home/ann/.local/share/roomy"},
                      EnvCase{"XdgRelativeIsIgnored", "data", "/home/ann", "/home/ann/.local/share/roomy"},
                      EnvCase{"XdgWithoutHome", "/srv/data", std::nullopt, "/srv/data/roomy"},
                      EnvCase{"NeitherSet", std::nullopt, std::nullopt, std::nullopt},
                      EnvCase{"BothEmpty", "", "", std::nullopt},
                      EnvCase{"HomeRelativeIsIgnored", std::nullopt, "ann", std::nullopt}),
    [](const ::testing::TestParamInfo<EnvCase>& info) { return info.param.name; });

TEST(DataDirectory, EnsureCreatesMissingParents) {
    test_files::ScratchDir dir;
    const std::filesystem::path target = dir / "a" / "b" / "roomy";
    EXPECT_TRUE(DataDirectory::Ensure(target));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_TRUE(DataDirectory::Ensure(target));  // already there
}

TEST(DataDirectory, EnsureReportsAFileInTheWay) {
    Log::SetEcho(false);
    test_files::ScratchDir dir;
    test_files::WriteBytes(dir / "roomy", "not a folder");
    const std::size_t since = Log::NextSequence();
    EXPECT_FALSE(DataDirectory::Ensure(dir / "roomy"));
    EXPECT_EQ(Log::CountErrors(since), 1u);
    // Here the file stands where a parent folder is needed, so the path cannot be created either.
    EXPECT_FALSE(DataDirectory::Ensure(dir / "roomy" / "inner"));
    Log::SetEcho(true);
}

// A data folder this user did not make, or that anyone may write in, is not used.
TEST(DataDirectory, AFolderOfAnotherUserOrOpenToAllIsRefused) {
    Log::SetEcho(false);
    test_files::ScratchDir dir;
    const std::filesystem::path open = dir / "open";
    std::filesystem::create_directory(open);
    // Set explicitly, because the umask usually strips write permission from a newly created
    // directory.
    std::filesystem::permissions(open, std::filesystem::perms::all);
    std::size_t since = Log::NextSequence();
    EXPECT_TRUE(DataDirectory::IsOwnAndClosed(dir.path()));
    // A folder that does not exist yet passes, so the check can run before the folder is created.
    // The error count of 1 below also shows that neither accepted folder logged an error.
    EXPECT_TRUE(DataDirectory::IsOwnAndClosed(dir / "missing"));
    EXPECT_FALSE(DataDirectory::IsOwnAndClosed(open));
    EXPECT_NE(Log::Lines().back().text.find("can be written by every user"), std::string::npos)
        << Log::Lines().back().text;
    EXPECT_EQ(Log::CountErrors(since), 1u);

    if (::geteuid() == 0) {  // only root can give a folder away
        const std::filesystem::path theirs = dir / "theirs";
        std::filesystem::create_directory(theirs);
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
        // A new starting point keeps the error from the open folder out of this count.
        since = Log::NextSequence();
        EXPECT_FALSE(DataDirectory::IsOwnAndClosed(theirs));
        EXPECT_NE(Log::Lines().back().text.find("belongs to another user"), std::string::npos)
            << Log::Lines().back().text;
        EXPECT_EQ(Log::CountErrors(since), 1u);
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace roomy_test
