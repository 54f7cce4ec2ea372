/*
 * Tests the preference store against real files in a scratch folder: what it loads, when it
 * writes, and what it does with files it cannot use. Most tests open a store, change values, save,
 * and check the result through a second store or the raw bytes, while expected complaints are read
 * from the engine log by sequence number. Bad files must be moved aside, never overwritten. Cases
 * that need missing write permission or rival writers run in forked children. Only one store at a
 * time may write to a folder, so a store opened while another is alive can only read, and the
 * end-of-frame saves depend on Time::frameCount.
 */
#include "engine/platform/detail/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/platform/ScratchDir.h"

namespace roomy_test {
namespace {

using engine::Log;
using engine::LogLevel;
using engine::LogLine;
using engine::PreferenceStore;
using engine::Time;
using test_files::ReadBytes;
using test_files::ScratchDir;
using test_files::WriteBytes;

// Take `since` from Log::NextSequence() before the step under test; lines logged earlier, even by
// other tests, are then left out. The errors keep the order of Log::Lines().
std::vector<std::string> ErrorsSince(std::size_t since) {
    std::vector<std::string> errors;
    for (const LogLine& line : Log::Lines()) {
        if (line.sequence >= since && line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

// Matches the prefix at position 0 of the name, so "prefs.json.unreadable-1" counts and
// "prefs.json" does not. The folder must exist, and the order of the result is unspecified.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.filename().string() + ".unreadable-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// Tells whether a file was written at all: replacing it by a rename brings in another inode, and
// writing in place changes the modification time.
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
    // Many tests provoke errors on purpose. Turning the echo off does not stop recording, since
    // ErrorsSince() still finds the lines.
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    ScratchDir dir;
    // Must stay declared after `dir`, because members are initialised in declaration order and
    // this one uses it.
    std::filesystem::path file = dir / "prefs.json";
};

TEST_F(PreferenceStoreTest, SavedValuesComeBackInANewStore) {
    // None of these three folder levels exists, so the store has to create them before it can
    // write.
    const std::filesystem::path nested = dir / "not" / "yet" / "there" / "prefs.json";
    {
        PreferenceStore store(nested);
        store.SetInt("coins", 250);
        store.SetInt("level", 3);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, and
        // the minus sign would be applied to it only afterwards.
        store.SetInt("min", -2147483647 - 1);
        store.SetInt("max", 2147483647);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        EXPECT_TRUE(store.changed());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.changed());
    }
    PreferenceStore reloaded(nested);
    const std::map<std::string, int> expected{{"coins", 250},
                                              {"level", 3},
                                              {"min", -2147483647 - 1},
                                              {"max", 2147483647}};
    // Comparing the whole map also proves that no extra key, such as the deleted one, came back.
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
    // Deleting everything must still be saved: the file stays, but with no values. Had Save()
    // skipped the empty map, "a" and "b" would come back here.
    PreferenceStore reloaded(file);
    EXPECT_TRUE(reloaded.values().empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PreferenceStoreTest, AMissingFileIsNoError) {
    const std::size_t since = Log::NextSequence();
    PreferenceStore store(file);
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(Log::CountErrors(since), 0u);
    // Opening a store only reads; the file first appears with a save that has something to write.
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
    // Save() returns true when nothing is pending, so true means "the file is up to date", not "a
    // write took place".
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
    store.WaitForWriter();  // the write itself runs off the calling thread
    EXPECT_FALSE(store.changed());
    // `store` is still open, so this temporary is a second store on the folder and read-only,
    // which is enough to check the file.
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
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadablePreferences : public PreferenceStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Covers files that are unusable as a whole. The original is moved, not copied, so its path is
// free for the next save.
TEST_P(UnreadablePreferences, AreKeptAsideAndTheStoreStartsEmpty) {
    const UnreadableCase& c = GetParam();
    WriteBytes(file, c.bytes);
    const std::size_t since = Log::NextSequence();

    PreferenceStore store(file);

    EXPECT_TRUE(store.values().empty());
    // Starting empty after an unusable file does not count as a change, unlike a file with some
    // bad values, whose cleaned values are pending at once.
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

// The explicit length in "Garbage" is needed because its first byte is NUL, which would otherwise
// end the string at once; 12 covers the 11 bytes written and the literal's closing NUL.
// "NewerVersion" holds a good value, yet the file is refused whole, since version 2 may mean
// something else by it.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePreferences,
    ::testing::Values(UnreadableCase{"Garbage", std::string("\x00\xff\x13garbage\x7f", 12), "not valid JSON"},
                      UnreadableCase{"Empty", "", "not valid JSON"},
                      UnreadableCase{"Truncated", R"({"version":1,"values":{"coins":1)", "not valid JSON"},
                      UnreadableCase{"Array", "[1,2,3]", "not a JSON object"},
                      UnreadableCase{"NoVersion", R"({"values":{"coins":1}})", "no version"},
                      UnreadableCase{"NewerVersion", R"({"version":2,"values":{"coins":1}})", "version 2"},
                      UnreadableCase{"NoValues", R"({"version":1})", "no \"values\" object"},
                      UnreadableCase{"ValuesNotAnObject", R"({"version":1,"values":[1,2]})", "no \"values\" object"}),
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
    // The folder is moved with its contents, and the save below can then put a file in its place.
    EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
    store.SetInt("coins", 3);
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferenceStoreTest, EveryUnreadableFileGetsItsOwnAsideName) {
    // Two bad files within the same second must not overwrite each other.
    WriteBytes(file, "first");
    { PreferenceStore first(file); }
    WriteBytes(file, "second");
    // The first store has already been destroyed, so this one is the folder's only user and may
    // move the file.
    PreferenceStore second(file);

    std::vector<std::string> contents;
    for (const auto& aside : KeptAside(file)) contents.push_back(ReadBytes(aside));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PreferenceStoreTest, AFileInTheWayOfTheFolderIsReportedAtSave) {
    WriteBytes(dir / "blocker", "x");
    std::size_t since = Log::NextSequence();
    // The path runs through a regular file, so the folder can never be created. The constructor
    // logs that and still gives a usable store in memory.
    PreferenceStore store(dir / "blocker" / "prefs.json");
    EXPECT_EQ(Log::CountErrors(since), 1u) << "the folder cannot be made";
    store.SetInt("coins", 1);
    since = Log::NextSequence();
    EXPECT_FALSE(store.Save());
    const std::vector<std::string> errors = ErrorsSince(since);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot create"), std::string::npos) << errors[0];
    // A failed save leaves the change pending, so a later attempt can still write it.
    EXPECT_TRUE(store.changed());
    EXPECT_EQ(ReadBytes(dir / "blocker"), "x");
}

// Exit codes of the unprivileged children below.
enum ChildResult {
    // The unset values count on from 10, giving 11, 12 and 13. The retry test below adds codes of
    // its own from 20, so the number in a failed check names the step.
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
    // The child gets a copy of the process, so test failures recorded there would never reach the
    // parent. Checks therefore return a code instead of using EXPECT. The child leaves through
    // _exit(), which runs no destructors of the objects it shares by copy with the parent.
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The group has to go first: once the user is no longer root, setgid() would be refused.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kChildCannotDropPrivileges);
        ::_exit(check());
    }
    int status = 0;
    // A child killed by a signal, for instance by a crash, has no exit code and counts as -1,
    // which matches no ChildResult.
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
    // 0555 lets the unprivileged child enter and list the folder but not create, rename or remove
    // anything in it. The mode is set back after the child has ended.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

    const int result = RunWithoutRoot([&] {
        PreferenceStore store(file);
        if (store.GetInt("coins") != 10) return kChildLostValues;
        store.SetInt("coins", 11);
        const std::size_t since = Log::NextSequence();
        if (store.Save()) return kChildSaveSucceeded;
        const std::vector<std::string> errors = ErrorsSince(since);
        // One failed save must give exactly one error, and it must name the file.
        if (errors.size() != 1 || errors[0].find(file.string()) == std::string::npos) return kChildWrongErrors;
        // The new value has to survive in memory, still marked as changed, although the file keeps
        // 10.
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
        // Two things go wrong here, the bad content and the failed move, but they share one error
        // line.
        if (errors.size() != 1 || errors[0].find("could not be kept aside") == std::string::npos)
            return kChildWrongErrors;
        if (!store.values().empty()) return kChildLostValues;
        store.SetInt("coins", 1);
        // Taken again so that the refusal of the save is counted apart from the error at opening.
        since = Log::NextSequence();
        if (store.Save()) return kChildSaveSucceeded;
        if (Log::CountErrors(since) != 1) return kChildWrongErrors;
        return kChildOk;
    });
    ::chmod(dir.path().c_str(), 0700);

    EXPECT_EQ(result, kChildOk);
    EXPECT_EQ(ReadBytes(file), garbage);
    // The parent confirms that no copy was made either: the garbage is still the only version,
    // under its original name.
    EXPECT_TRUE(KeptAside(file).empty());
}

// --- damaged values ------------------------------------------------------------

struct DamagedCase {
    const char* name;
    std::string values;                  // the "values" object of a version 1 file
    std::map<std::string, int> kept;     // what the store holds afterwards
    std::vector<std::string> dropped;    // one error line each, in file order of the keys
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedPreferences : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// Covers files whose frame is sound but where single entries are bad. Unlike an unreadable file,
// such a file keeps its good values, and the original is still put aside.
TEST_P(DamagedPreferences, KeepEveryGoodValueAndDropEachBadOneWithALine) {
    const DamagedCase& c = GetParam();
    const std::string bytes = std::string(R"({"version":1,"values":)") + c.values + "}";
    WriteBytes(file, bytes);
    const std::size_t since = Log::NextSequence();

    PreferenceStore store(file);

    EXPECT_EQ(store.values(), c.kept);
    const std::vector<std::string> errors = ErrorsSince(since);
    // The lines about dropped values come first and the one about the kept copy last, so three bad
    // values give four errors, with index 3 naming the copy.
    ASSERT_EQ(errors.size(), c.dropped.size() + 1) << "one line per bad value and one for the kept copy";
    for (std::size_t i = 0; i < c.dropped.size(); ++i) {
        EXPECT_EQ(errors[i], "Preferences file " + file.string() + ": dropped " + c.dropped[i]);
    }
    const std::vector<std::filesystem::path> aside = KeptAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes) << "the original is kept as it was";
    EXPECT_NE(errors.back().find("kept aside as " + aside[0].string()), std::string::npos) << errors.back();

    // The cleaned values are what the next save writes.
    EXPECT_TRUE(store.changed());
    // Saving must not need another SetInt(): dropping values is itself a change, otherwise the bad
    // file would be gone without a clean one in its place.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).values(), c.kept);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
}

// The type decides, not the value: 1500.0 is dropped although it is whole. The range ends
// 2147483647 and -2147483648 are kept, while -2147483649 is dropped. The error shows the parsed
// value, so 1e3 appears as 1000.0. Long values are cut to 60 characters before the dots, as with
// the digit 1 and 59 zeros in "NumberNoDoubleHolds", whose 400 zeros exceed the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferences,
    ::testing::Values(
        DamagedCase{"String", R"({"_COINS":"7"})", {}, {R"("_COINS": "7" (not an integer))"}},
        DamagedCase{"WholeFloat", R"({"_COINS":1500.0})", {}, {R"("_COINS": 1500.0 (not an integer))"}},
        DamagedCase{"Fraction", R"({"_COINS":1.5})", {}, {R"("_COINS": 1.5 (not an integer))"}},
        DamagedCase{"Bool", R"({"_First":false})", {}, {R"("_First": false (not an integer))"}},
        DamagedCase{"Null", R"({"_First":null})", {}, {R"("_First": null (not an integer))"}},
        DamagedCase{"Array", R"({"_First":[1]})", {}, {R"("_First": [1] (not an integer))"}},
        DamagedCase{"Object", R"({"_First":{"a":1}})", {}, {R"("_First": {"a":1} (not an integer))"}},
        DamagedCase{
            "AboveInt32", R"({"_COINS":3000000000})", {}, {R"("_COINS": 3000000000 (outside the 32-bit range))"}},
        DamagedCase{
            "BelowInt32", R"({"_COINS":-2147483649})", {}, {R"("_COINS": -2147483649 (outside the 32-bit range))"}},
        DamagedCase{"HugeUnsigned",
                    R"({"_COINS":18446744073709551615})",
                    {},
                    {R"("_COINS": 18446744073709551615 (outside the 32-bit range))"}},
        DamagedCase{"LongStringIsCut",
                    R"({"k":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})",
                    {},
                    {R"("k": "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (not an integer))"}},
        DamagedCase{"OneBadAmongGood",
                    R"({"_COINS":"lots","Mode0LevelStatus0":1,"Mode0LevelStatus1":1,"_First":0})",
                    {{"Mode0LevelStatus0", 1}, {"Mode0LevelStatus1", 1}, {"_First", 0}},
                    {R"("_COINS": "lots" (not an integer))"}},
        DamagedCase{
            "SeveralBadAmongGood",
            R"({"LevelRating3":2.5,"_COINS":2147483647,"Mode1LevelStatus0":true,"min":-2147483648,"z":3000000000})",
            {{"_COINS", 2147483647}, {"min", -2147483647 - 1}},
            {R"("LevelRating3": 2.5 (not an integer))", R"("Mode1LevelStatus0": true (not an integer))",
             R"("z": 3000000000 (outside the 32-bit range))"}},
        // Entries the strict reader refuses the whole file for.
        DamagedCase{"NestedTooDeep",
                    R"({"_COINS":5,"deep":)" + std::string(300, '[') + std::string(300, ']') +
                        R"(,"Mode0LevelStatus0":1})",
                    {{"_COINS", 5}, {"Mode0LevelStatus0", 1}},
                    {R"("deep": )" + std::string(60, '[') + "... (not readable JSON)"}},
        DamagedCase{"NumberNoDoubleHolds",
                    R"({"_COINS":5,"big":1)" + std::string(400, '0') + "}",
                    {{"_COINS", 5}},
                    {R"("big": 1)" + std::string(59, '0') + "... (not readable JSON)"}},
        DamagedCase{"LoneSurrogateKey",
                    R"({"\ud800":1,"_COINS":5})",
                    {{"_COINS", 5}},
                    {R"("\ud800": 1 (a key that is not text))"}},
        DamagedCase{"AllBad",
                    R"({"a":"1","b":1e3})",
                    {},
                    {R"("a": "1" (not an integer))", R"("b": 1000.0 (not an integer))"}}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, ADamagedFileThatCannotBeMovedKeepsItsGoodValuesAndIsNeverSavedOver) {
    const std::string bytes = R"({"version":1,"values":{"_COINS":1.5,"Mode0LevelStatus1":1}})";
    WriteBytes(file, bytes);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const int result = RunWithoutRoot([&] {
        PreferenceStore store(file);
        // The good value is loaded even though the file could not be moved; only saving is
        // refused, as the file still holds the sole copy of the bad entry.
        if (store.values() != std::map<std::string, int>{{"Mode0LevelStatus1", 1}}) return kChildLostValues;
        store.SetInt("_COINS", 5);
        if (store.Save()) return kChildSaveSucceeded;
        return kChildOk;
    });
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(result, kChildOk);
    EXPECT_EQ(ReadBytes(file), bytes);
}

// --- temporaries, the folder lock and the writer thread ------------------------

TEST_F(PreferenceStoreTest, LeftoverTemporariesNeitherBlockSavesNorPileUp) {
    // What killed processes (and older builds, with their fixed name) may leave.
    std::filesystem::create_directory(file.string() + ".tmp");
    // The target of the symlink below. Writing through the link, or deleting what it points to,
    // would show up in these bytes.
    WriteBytes(dir / "elsewhere", "not ours");
    std::filesystem::create_symlink(dir / "elsewhere", file.string() + ".tmp-aB3dE9");
    WriteBytes(file.string() + ".tmp-Zz0001", "half a save");
    std::filesystem::create_directories(file.string() + ".tmp-full/inside");
    WriteBytes(dir / "prefs.json.unreadable-1", "kept by an earlier run");

    PreferenceStore store(file);
    store.SetInt("coins", 4);
    ASSERT_TRUE(store.Save());

    // The empty fixed-name folder, the symlink and the half save must be gone. The store is still
    // open, so the list also shows that its lock adds no entry to the folder. Sorting is needed
    // because directory order is unspecified.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // A folder with something inside is not ours to empty; it is merely never used.
    EXPECT_EQ(names,
              (std::vector<std::string>{"elsewhere", "prefs.json", "prefs.json.tmp-full", "prefs.json.unreadable-1"}));
    EXPECT_EQ(ReadBytes(dir / "elsewhere"), "not ours");
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 4);
}

TEST_F(PreferenceStoreTest, ASecondStoreOnTheFolderSaysSoReadsAndNeverSaves) {
    PreferenceStore first(file);
    first.SetInt("coins", 10);
    ASSERT_TRUE(first.Save());
    const std::string saved = ReadBytes(file);

    const std::size_t since = Log::NextSequence();
    PreferenceStore second(file);
    // `since` is the number the next line will get, so the last line having that number means
    // nothing was logged after it.
    ASSERT_EQ(Log::Lines().back().sequence, since) << "exactly one line";
    EXPECT_EQ(Log::Lines().back().level, LogLevel::Warning);
    EXPECT_NE(Log::Lines().back().text.find("Another Roomy is using the data directory " + dir.path().string()),
              std::string::npos)
        << Log::Lines().back().text;
    EXPECT_TRUE(second.readOnly());
    EXPECT_FALSE(first.readOnly());
    EXPECT_EQ(second.GetInt("coins"), 10);

    second.SetInt("coins", 99);
    EXPECT_FALSE(second.Save());
    for (int frame = 0; frame < 5; ++frame) {
        // Moves the frame counter on by hand, as no engine loop runs here; SaveIfChanged() treats
        // calls within one frame differently from calls in new frames.
        ++Time::frameCount;
        second.SaveIfChanged();
    }
    second.WaitForWriter();
    EXPECT_EQ(ReadBytes(file), saved);
    // The failed Save() and the five frames added no line, so the warning at opening stays the
    // only one.
    EXPECT_EQ(Log::NextSequence(), since + 1) << "said once";

    first.SetInt("coins", 11);
    EXPECT_TRUE(first.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 11);
}

TEST_F(PreferenceStoreTest, TwoProcessesOnOneFolderNeverTearTheFile) {
    // Each child saves its own marker as fast as it can; only the lock holder writes.
    constexpr int kChildren = 2;
    pid_t children[kChildren];
    for (int i = 0; i < kChildren; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            Log::SetEcho(false);
            // One child gets the lock and the other is read-only, with its Save() calls failing.
            // Neither loop ends; the parent kills both.
            PreferenceStore store(file);
            for (int n = 1;; ++n) {
                // The marker is 1 or 2 and tells the parent whose save it is reading.
                store.SetInt("writer", i + 1);
                store.SetInt("n", n);
                store.SetInt("twice", 2 * n);
                store.Save();
            }
        }
    }
    // Read while they write: from the first save on, for 2000 reads (or 10 s without a file).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int reads = 0;
    std::set<int> writers;
    while (reads < 2000 && !::testing::Test::HasFailure()) {
        if (!std::filesystem::exists(file)) {
            if (std::chrono::steady_clock::now() > giveUp) break;
            // Waiting for the first save does not count as a read, so the 2000 reads are all of a
            // real file.
            continue;
        }
        const std::string bytes = ReadBytes(file);
        const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "torn file: " << bytes;
        const nlohmann::json& values = doc["values"];
        // Values from two different saves would break this relation. Missing keys fail as well,
        // since the defaults compare -1 with -2.
        ASSERT_EQ(values.value("twice", -1), 2 * values.value("n", -1)) << bytes;
        writers.insert(values.value("writer", -1));
        ++reads;
    }
    for (pid_t child : children) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    EXPECT_GT(reads, 0);
    // Whichever child took the lock first, its marker must be the only one seen.
    EXPECT_EQ(writers.size(), 1u) << "the second process saved too";
}

TEST_F(PreferenceStoreTest, EndOfFrameSavesAreCoalescedAndTheLastValueIsWrittenAtTheEnd) {
    {
        PreferenceStore store(file);
        // An hour cannot pass during the test, so no write after the first can be due to the
        // interval running out.
        store.SetSaveInterval(std::chrono::hours(1));
        for (int frame = 1; frame <= 100; ++frame) {
            ++Time::frameCount;
            store.SetInt("frame", frame);
            store.SaveIfChanged();
        }
        // Without this wait the check could read the file before the background write of frame 1
        // has finished.
        store.WaitForWriter();
        // The first changed frame is written at once; the others wait for the interval.
        EXPECT_EQ(PreferenceStore(file).GetInt("frame"), 1);
        EXPECT_TRUE(store.changed());

        // Pausing runs the end-of-frame save once more before the next frame: that one does not wait.
        store.SaveIfChanged();
        // The frame counter has not moved since frame 100, which marks this call as the extra one.
        // It writes before it returns, so no WaitForWriter() is needed here.
        EXPECT_FALSE(store.changed());
        EXPECT_EQ(PreferenceStore(file).GetInt("frame"), 100);
        // Never passed to a save call, so only the destructor can bring 101 into the file.
        store.SetInt("frame", 101);
    }  // leaving writes what is pending
    EXPECT_EQ(PreferenceStore(file).GetInt("frame"), 101);
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheOldFileAndIsRetriedSayingSoOnce) {
    // The folder belongs to an unprivileged user, who takes write permission away and gives it back.
    const std::filesystem::path folder = dir / "data";
    const std::filesystem::path inside = folder / "prefs.json";
    std::filesystem::create_directory(folder);
    // The scratch folder itself must let other users through, or the unprivileged child could not
    // reach the data folder.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    {
        PreferenceStore store(inside);
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Save());
    }
    const std::string oldBytes = ReadBytes(inside);
    if (::geteuid() == 0) {
        // Only the owner may change a folder's mode, so the child's user has to own it to give
        // write permission back later. Without root no user change takes place, and the ownership
        // is already right.
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(inside.c_str(), 65534, 65534), 0);
    }
    constexpr int kOldFileChanged = 20, kSavedTooEarly = 21, kNotSavedAtLast = 22;
    // The casts give each return the type int; a lambda with a deduced return type cannot mix int
    // and ChildResult.
    const int result = RunWithoutRoot([&] {
        // Opened while the folder is still writable, so only the saves fail and not the opening.
        PreferenceStore store(inside);
        // With no interval each new frame may try again, which makes the ten frames below ten
        // chances to repeat the error.
        store.SetSaveInterval(std::chrono::milliseconds(0));
        if (::chmod(folder.c_str(), 0555) != 0) return static_cast<int>(kChildCannotDropPrivileges);
        store.SetInt("coins", 20);
        std::size_t since = Log::NextSequence();
        for (int frame = 0; frame < 10; ++frame) {
            ++Time::frameCount;
            store.SaveIfChanged();
            // Lets the write of this frame finish before the next one starts, so that attempts do
            // not overlap.
            store.WaitForWriter();
        }
        const std::vector<std::string> errors = ErrorsSince(since);
        // Repeated failures are logged once, not once per frame; ten frames must leave a single
        // error.
        if (errors.size() != 1 || errors[0].find(inside.string()) == std::string::npos)
            return static_cast<int>(kChildWrongErrors);
        if (ReadBytes(inside) != oldBytes) return kOldFileChanged;
        if (!store.changed()) return kSavedTooEarly;

        ::chmod(folder.c_str(), 0755);
        // Counts from here, so the message about saving again is only accepted from the attempt
        // after the permission came back.
        since = Log::NextSequence();
        ++Time::frameCount;
        store.SaveIfChanged();
        store.WaitForWriter();
        // No SetInt() came after the failures: the pending 20 has to be written by the retry
        // alone.
        if (store.changed() || PreferenceStore(inside).GetInt("coins") != 20) return kNotSavedAtLast;
        if (!Log::Contains("Preferences saved to " + inside.string() + " again", since)) {
            return static_cast<int>(kChildWrongErrors);
        }
        return static_cast<int>(kChildOk);
    });
    EXPECT_EQ(result, kChildOk);
}

}  // namespace
}  // namespace roomy_test
