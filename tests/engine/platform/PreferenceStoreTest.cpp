#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/platform/ScratchDir.h"

namespace engine {
namespace {

using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

std::vector<std::string> ErrorsSince(std::size_t since) {
    std::vector<std::string> errors;
    for (const LogLine& line : Log::Lines()) {
        if (line.sequence >= since && line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.filename().string() + ".unreadable-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

struct FileIdentity {
    ino_t inode;
    timespec modified;
};

FileIdentity Identify(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return {st.st_ino, st.st_mtim};
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    ScratchDir dir;
    std::filesystem::path file = dir / "prefs.json";
};

TEST_F(PreferenceStoreTest, SavedValuesComeBackInANewStore) {
    const std::filesystem::path nested = dir / "not" / "yet" / "there" / "prefs.json";
    {
        PreferenceStore store(nested);
        store.SetInt("coins", 250);
        store.SetInt("level", 3);
        store.SetInt("min", -2147483647 - 1);
        store.SetInt("max", 2147483647);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        EXPECT_TRUE(store.changed());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.changed());
    }
    PreferenceStore reloaded(nested);
    const std::map<std::string, int> expected{
        {"coins", 250}, {"level", 3}, {"min", -2147483647 - 1}, {"max", 2147483647}};
    EXPECT_EQ(reloaded.values(), expected);
    EXPECT_FALSE(reloaded.HasKey("gone"));
    EXPECT_EQ(reloaded.GetInt("gone", 7), 7);
    EXPECT_FALSE(reloaded.changed());
    EXPECT_FALSE(std::filesystem::exists(nested.string() + ".tmp"));
}

TEST_F(PreferenceStoreTest, DeleteAllSurvivesAReload) {
    {
        PreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file);
        ASSERT_EQ(store.values().size(), 2u);
        store.DeleteAll();
        EXPECT_TRUE(store.changed());
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(file);
    EXPECT_TRUE(reloaded.values().empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PreferenceStoreTest, AMissingFileIsNoError) {
    const std::size_t since = Log::NextSequence();
    PreferenceStore store(file);
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(Log::CountErrors(since), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PreferenceStoreTest, AnUnchangedStoreDoesNotRewriteTheFile) {
    {
        PreferenceStore store(file);
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
    }
    const FileIdentity before = Identify(file);

    PreferenceStore store(file);
    EXPECT_TRUE(store.Save());
    store.SaveIfChanged();
    // Writing what is already there, or deleting what is absent, changes nothing.
    store.SetInt("coins", 5);
    store.DeleteKey("absent");
    EXPECT_FALSE(store.changed());
    EXPECT_TRUE(store.Save());

    const FileIdentity after = Identify(file);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
    EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec);
}

TEST_F(PreferenceStoreTest, AChangedStoreIsSavedByTheEndOfFrameCall) {
    PreferenceStore store(file);
    store.SetInt("coins", 9);
    store.SaveIfChanged();
    EXPECT_FALSE(store.changed());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 9);
}

TEST_F(PreferenceStoreTest, AValidFileWithoutValuesLoadsEmpty) {
    WriteBytes(file, R"({"version":1,"values":{}})");
    const std::size_t since = Log::NextSequence();
    PreferenceStore store(file);
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(Log::CountErrors(since), 0u);
    EXPECT_TRUE(KeptAside(file).empty());
}

struct UnreadableCase {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the error line
};

class UnreadablePreferences : public PreferenceStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadablePreferences, AreKeptAsideAndTheStoreStartsEmpty) {
    const UnreadableCase& c = GetParam();
    WriteBytes(file, c.bytes);
    const std::size_t since = Log::NextSequence();

    PreferenceStore store(file);

    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(store.changed());
    const std::vector<std::string> errors = ErrorsSince(since);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

    const std::vector<std::filesystem::path> aside = KeptAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(file));

    // The next save writes a fresh file and leaves the kept copy alone.
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 1);
    EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePreferences,
    ::testing::Values(
        UnreadableCase{"Garbage", std::string("\x00\xff\x13garbage\x7f", 12), "not valid JSON"},
        UnreadableCase{"Empty", "", "not valid JSON"},
        UnreadableCase{"Truncated", R"({"version":1,"values":{"coins":1)", "not valid JSON"},
        UnreadableCase{"Array", "[1,2,3]", "not a JSON object"},
        UnreadableCase{"NoVersion", R"({"values":{"coins":1}})", "no version"},
        UnreadableCase{"NewerVersion", R"({"version":2,"values":{"coins":1}})", "version 2"},
        UnreadableCase{"NoValues", R"({"version":1})", "no \"values\" object"},
        UnreadableCase{"ValuesNotAnObject", R"({"version":1,"values":[1,2]})", "no \"values\" object"},
        UnreadableCase{"FloatValue", R"({"version":1,"values":{"ok":1,"coins":1.5}})", "not an integer under \"coins\""},
        UnreadableCase{"WholeFloatValue", R"({"version":1,"values":{"coins":2.0}})", "not an integer"},
        UnreadableCase{"StringValue", R"({"version":1,"values":{"coins":"7"}})", "not an integer"},
        UnreadableCase{"BoolValue", R"({"version":1,"values":{"coins":true}})", "not an integer"},
        UnreadableCase{"NullValue", R"({"version":1,"values":{"coins":null}})", "not an integer"},
        UnreadableCase{"AboveInt32", R"({"version":1,"values":{"coins":2147483648}})", "32-bit range"},
        UnreadableCase{"BelowInt32", R"({"version":1,"values":{"coins":-2147483649}})", "32-bit range"},
        UnreadableCase{"HugeUnsigned", R"({"version":1,"values":{"coins":18446744073709551615}})", "32-bit range"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsKeptAside) {
    // A folder where the file should be: it opens, but reading fails.
    std::filesystem::create_directory(file);
    WriteBytes(file / "inside", "kept");
    const std::size_t since = Log::NextSequence();

    PreferenceStore store(file);

    EXPECT_TRUE(store.values().empty());
    const std::vector<std::string> errors = ErrorsSince(since);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
    const std::vector<std::filesystem::path> aside = KeptAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
    store.SetInt("coins", 3);
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferenceStoreTest, EveryUnreadableFileGetsItsOwnAsideName) {
    // Two bad files within the same second must not overwrite each other.
    WriteBytes(file, "first");
    PreferenceStore first(file);
    WriteBytes(file, "second");
    PreferenceStore second(file);

    std::vector<std::string> contents;
    for (const auto& aside : KeptAside(file)) contents.push_back(ReadBytes(aside));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PreferenceStoreTest, AFileInTheWayOfTheFolderIsReportedAtSave) {
    WriteBytes(dir / "blocker", "x");
    std::size_t since = Log::NextSequence();
    PreferenceStore store(dir / "blocker" / "prefs.json");
    EXPECT_EQ(Log::CountErrors(since), 1u) << "the folder cannot be made";
    store.SetInt("coins", 1);
    since = Log::NextSequence();
    EXPECT_FALSE(store.Save());
    const std::vector<std::string> errors = ErrorsSince(since);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot create"), std::string::npos) << errors[0];
    EXPECT_TRUE(store.changed());
    EXPECT_EQ(ReadBytes(dir / "blocker"), "x");
}

// Exit codes of the unprivileged children below.
enum ChildResult {
    kChildOk = 0,
    kChildCannotDropPrivileges = 10,
    kChildSaveSucceeded,
    kChildWrongErrors,
    kChildLostValues,
};

// Root writes anywhere, so checks on folders without write permission run in a
// child that gives up root first. Returns the child's exit code, or -1.
template <typename Check>
int RunWithoutRoot(Check check) {
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kChildCannotDropPrivileges);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(PreferenceStoreTest, ASaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    {
        PreferenceStore store(file);
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Save());
    }
    const std::string oldBytes = ReadBytes(file);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

    const int result = RunWithoutRoot([&] {
        PreferenceStore store(file);
        if (store.GetInt("coins") != 10) return kChildLostValues;
        store.SetInt("coins", 11);
        const std::size_t since = Log::NextSequence();
        if (store.Save()) return kChildSaveSucceeded;
        const std::vector<std::string> errors = ErrorsSince(since);
        if (errors.size() != 1 || errors[0].find(file.string()) == std::string::npos) return kChildWrongErrors;
        if (!store.changed() || store.GetInt("coins") != 11) return kChildLostValues;
        return kChildOk;
    });
    ::chmod(dir.path().c_str(), 0700);

    EXPECT_EQ(result, kChildOk);
    EXPECT_EQ(ReadBytes(file), oldBytes);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(PreferenceStoreTest, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    const std::string garbage = "{not json";
    WriteBytes(file, garbage);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

    const int result = RunWithoutRoot([&] {
        std::size_t since = Log::NextSequence();
        PreferenceStore store(file);
        std::vector<std::string> errors = ErrorsSince(since);
        if (errors.size() != 1 || errors[0].find("could not be kept aside") == std::string::npos) return kChildWrongErrors;
        if (!store.values().empty()) return kChildLostValues;
        store.SetInt("coins", 1);
        since = Log::NextSequence();
        if (store.Save()) return kChildSaveSucceeded;
        if (Log::CountErrors(since) != 1) return kChildWrongErrors;
        return kChildOk;
    });
    ::chmod(dir.path().c_str(), 0700);

    EXPECT_EQ(result, kChildOk);
    EXPECT_EQ(ReadBytes(file), garbage);
    EXPECT_TRUE(KeptAside(file).empty());
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheOldFileAndIsRetried) {
    {
        PreferenceStore store(file);
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Save());
    }
    const std::string oldBytes = ReadBytes(file);
    // Something else holds the temporary file's name, so it cannot be created.
    const std::filesystem::path temp = file.string() + ".tmp";
    std::filesystem::create_directory(temp);

    PreferenceStore store(file);
    store.SetInt("coins", 20);
    std::size_t since = Log::NextSequence();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(file), oldBytes);
    const std::vector<std::string> errors = ErrorsSince(since);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];

    // The end-of-frame save keeps trying without repeating the same error every frame.
    since = Log::NextSequence();
    for (int frame = 0; frame < 10; ++frame) store.SaveIfChanged();
    EXPECT_EQ(Log::CountErrors(since), 0u);
    EXPECT_TRUE(store.changed());

    std::filesystem::remove(temp);
    store.SaveIfChanged();
    EXPECT_FALSE(store.changed());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 20);
}

}  // namespace
}  // namespace engine
