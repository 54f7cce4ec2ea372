/*
 * Round-trips player settings through a JSON file in a scratch folder: one store writes, a second
 * store on the same path reads, and the two must agree. A store loads its file while it is
 * constructed, so tests of damaged or hand-edited files write the bytes first and open the store
 * after. DisplaySettings takes no store as an argument and works on the one given to
 * PlayerSettings::Install, so the window tests install theirs before any call to it. That
 * installed pointer and the log's echo flag and error count are shared by the whole process, which
 * is why the fixture resets what it changes.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DisplaySettings.h"
#include "tests/engine/platform/ScratchDir.h"

namespace roomy_test {
namespace {

using engine::SettingsStore;

// A new fixture object is built for each test, so no test sees a file left by another.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The bad-file cases log errors on purpose; turning the echo off does not stop them being
    // counted by CountErrors.
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override {
        // Tests install the address of a store local to their body, and that store is already
        // destroyed when TearDown runs. Clearing the pointer keeps the next test from reaching a
        // dead object.
        engine::PlayerSettings::Install(nullptr);
        engine::Log::SetEcho(true);
    }
    // Must stay declared before file, whose initialiser uses it; members are initialised in
    // declaration order.
    test_files::ScratchDir dir;
    std::filesystem::path file = dir / SettingsStore::kFileName;
};

TEST_F(SettingsStoreTest, ValuesComeBackInTheNextStoreOnTheSameFile) {
    {
        // The inner block ends this store's life before the second one opens, so the values below
        // can only have come through the file.
        SettingsStore store(file);
        store.SetNumber("musicVolume", 0.7);
        store.SetNumber("windowWidth", 1600);
        store.SetBool("fullScreen", true);
        store.SetString("lastScreen", "menu");
    }
    SettingsStore again(file);
    EXPECT_DOUBLE_EQ(again.GetNumber("musicVolume", 1.0), 0.7);
    EXPECT_EQ(again.GetNumber("windowWidth", 0), 1600);
    EXPECT_TRUE(again.GetBool("fullScreen", false));
    EXPECT_EQ(again.GetString("lastScreen", ""), "menu");
    // A whole number is written as one, so the file reads as a player would type it.
    EXPECT_NE(test_files::ReadBytes(file).find("\"windowWidth\": 1600\n"), std::string::npos);
}

// The stored text "yes" is neither converted to true nor reported: each getter hands back the
// default it was given, here false and then 3.0.
TEST_F(SettingsStoreTest, AValueOfAnotherKindReadsAsTheDefault) {
    SettingsStore store(file);
    store.SetString("fullScreen", "yes");
    EXPECT_FALSE(store.GetBool("fullScreen", false));
    EXPECT_EQ(store.GetNumber("fullScreen", 3.0), 3.0);
}

struct BadFileCase {
    const char* name;
    std::string text;
};
// GoogleTest finds this by argument-dependent lookup and prints the short name in place of the
// object's raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one inherited from SettingsStoreTest.
class SettingsBadFile : public SettingsStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SettingsBadFile, IsKeptAsideAndTheStoreStartsFromDefaults) {
    test_files::WriteBytes(file, GetParam().text);
    // The count covers the whole process, so the test compares against the value just before
    // loading; exactly one error per bad file is expected.
    const std::size_t errors = engine::Log::CountErrors();
    SettingsStore store(file);
    EXPECT_EQ(engine::Log::CountErrors(), errors + 1);
    EXPECT_TRUE(store.values().empty());
    std::filesystem::path aside = file;
    // For a path, += appends to the file name itself, giving a sibling of the settings file; /=
    // would name an entry beneath it.
    aside += ".unreadable";
    EXPECT_EQ(test_files::ReadBytes(aside), GetParam().text);
    // The next change writes a good file without touching the one kept aside.
    store.SetBool("mute", true);
    // A temporary second store reads the file while the first is still alive, so SetBool must have
    // written it already and not left that to the destructor.
    EXPECT_TRUE(SettingsStore(file).GetBool("mute", false));
    EXPECT_EQ(test_files::ReadBytes(aside), GetParam().text);
}

// Three groups of failure: text that does not parse (cut short or empty), valid JSON of the wrong
// shape, and a version other than the number 1. The text "1" does not pass for the number.
INSTANTIATE_TEST_SUITE_P(Files, SettingsBadFile,
                         ::testing::Values(BadFileCase{"not_json", "{\"version\": 1, \"settings\": {"},
                                           BadFileCase{"other_version", "{\"version\": 2, \"settings\": {}}"},
                                           BadFileCase{"no_settings", "{\"version\": 1}"},
                                           BadFileCase{"array", "[1, 2]"},
                                           BadFileCase{"version_as_text", "{\"version\": \"1\", \"settings\": {}}"},
                                           BadFileCase{"settings_as_list", "{\"version\": 1, \"settings\": []}"},
                                           BadFileCase{"empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1100x700 is refused whole: no key is stored and the generation stays, so nothing watching that
// counter would react. 1920x1080 is accepted, changes the generation and is in the file at once.
TEST_F(SettingsStoreTest, OnlyAnOfferedWindowSizeCanBePicked) {
    SettingsStore store(file);
    engine::PlayerSettings::Install(&store);
    const auto generation = engine::DisplaySettings::generation();
    engine::DisplaySettings::SetWindowSize({1100, 700});
    EXPECT_EQ(engine::DisplaySettings::generation(), generation);
    EXPECT_FALSE(store.HasKey("windowWidth"));
    engine::DisplaySettings::SetWindowSize({1920, 1080});
    EXPECT_NE(engine::DisplaySettings::generation(), generation);
    EXPECT_EQ(SettingsStore(file).GetNumber("windowWidth", 0), 1920);
    EXPECT_EQ(SettingsStore(file).GetNumber("windowHeight", 0), 1080);
}

// What a hand-edited (or damaged) settings file can hold about the window: each value is
// clamped or read as absent, never cast out of range.
struct SavedWindowCase {
    const char* name;
    std::string settings;  // the "settings" object's members
    engine::SavedWindow expected;
};
void PrintTo(const SavedWindowCase& c, std::ostream* os) { *os << c.name; }

// The braces fill SavedWindow in order: width, height, x, y, display, then the two flags.
// Arguments left out mean no saved position, no saved display and both flags off.
engine::SavedWindow Saved(int width, int height, std::optional<int> x = std::nullopt,
                          std::optional<int> y = std::nullopt, std::optional<int> display = std::nullopt,
                          bool fullScreen = false, bool maximized = false) {
    return {width, height, x, y, display, fullScreen, maximized};
}

class SavedWindowRead : public SettingsStoreTest, public ::testing::WithParamInterface<SavedWindowCase> {};

TEST_P(SavedWindowRead, IsClampedOrAbsentNeverOutOfRange) {
    // The fragment is wrapped in a valid version 1 document; otherwise the store would set the
    // whole file aside and the single value under test would never be read.
    test_files::WriteBytes(file, "{\"version\": 1, \"settings\": {" + GetParam().settings + "}}");
    SettingsStore store(file);
    engine::PlayerSettings::Install(&store);
    const engine::SavedWindow saved = engine::DisplaySettings::savedWindow();
    const engine::SavedWindow& expected = GetParam().expected;
    EXPECT_EQ(saved.width, expected.width);
    EXPECT_EQ(saved.height, expected.height);
    EXPECT_EQ(saved.x, expected.x);
    EXPECT_EQ(saved.y, expected.y);
    EXPECT_EQ(saved.display, expected.display);
    EXPECT_EQ(saved.fullScreen, expected.fullScreen);
    EXPECT_EQ(saved.maximized, expected.maximized);
    // windowSize must give the same cleaned size as savedWindow, not the raw numbers in the file.
    EXPECT_EQ(engine::DisplaySettings::windowSize(), (engine::WindowSize{expected.width, expected.height}));
}

// A numeric side is clamped: 1e30 becomes 8192, a height of 30 becomes 540 and a width of -5
// becomes 960, while the text "big" gives the default 720. Fractions go down, not toward zero, so
// -300.5 becomes -301. A position needs both halves: one bad coordinate drops the other too. A
// display number out of range is dropped, not clamped, since a clamped one would name some other
// display.
INSTANTIATE_TEST_SUITE_P(
    Files, SavedWindowRead,
    ::testing::Values(
        SavedWindowCase{"Nothing", "", Saved(1280, 720)},
        SavedWindowCase{"AllSane",
                        R"("windowWidth": 1500, "windowHeight": 800, "windowX": -300, "windowY": 40,
                           "windowDisplay": 1, "fullScreen": true)",
                        Saved(1500, 800, -300, 40, 1, true)},
        SavedWindowCase{"HugeAndTinySides", R"("windowWidth": 1e30, "windowHeight": 30)", Saved(8192, 540)},
        SavedWindowCase{"NegativeSideAndTextSide", R"("windowWidth": -5, "windowHeight": "big")", Saved(960, 720)},
        SavedWindowCase{"FractionsRoundDown", R"("windowWidth": 1500.9, "windowX": -300.5, "windowY": 40.5,
                           "windowDisplay": 2.5)",
                        Saved(1500, 720, -301, 40, 2)},
        SavedWindowCase{"APositionFarOffIsNone", R"("windowX": 1e30, "windowY": 5)", Saved(1280, 720)},
        SavedWindowCase{"HalfAPositionIsNone", R"("windowX": 10, "windowY": true)", Saved(1280, 720)},
        SavedWindowCase{"ADisplayOutOfRangeIsNone", R"("windowDisplay": -1)", Saved(1280, 720)},
        SavedWindowCase{"AHugeDisplayIsNone", R"("windowDisplay": 1e9)", Saved(1280, 720)},
        SavedWindowCase{"ADisplayAsTextIsNone", R"("windowDisplay": "one")", Saved(1280, 720)},
        SavedWindowCase{"FullScreenAsANumberIsOff", R"("fullScreen": 1)", Saved(1280, 720)},
        SavedWindowCase{"Maximised", R"("windowMaximized": true, "windowDisplay": 1)",
                        Saved(1280, 720, std::nullopt, std::nullopt, 1, false, true)},
        SavedWindowCase{"MaximisedAsTextIsNot", R"("windowMaximized": "yes")", Saved(1280, 720)}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's own reports go to the file in one piece and leave the generation alone: the
// window must not be asked to apply what it just reported.
TEST_F(SettingsStoreTest, TheRememberedWindowComesBackInTheNextRun) {
    {
        SettingsStore store(file);
        engine::PlayerSettings::Install(&store);
        // Four changes follow but only SetFullScreen, the player's own choice, may raise the
        // generation; hence the exact + 1 below.
        const auto generation = engine::DisplaySettings::generation();
        engine::DisplaySettings::RememberMaximized(0);
        EXPECT_TRUE(engine::DisplaySettings::savedWindow().maximized);
        engine::DisplaySettings::RememberWindow({-200, 30, 1500, 800}, 1);  // no longer maximised
        engine::DisplaySettings::SetFullScreen(true);
        engine::DisplaySettings::RememberDisplay(2);  // full screen: its rectangle stays
        EXPECT_EQ(engine::DisplaySettings::generation(), generation + 1);
    }
    SettingsStore again(file);
    // Replaces the pointer to the first store, which ended with the block above, before
    // DisplaySettings is asked anything.
    engine::PlayerSettings::Install(&again);
    // The result mixes three calls: the rectangle from RememberWindow, display 2 from the later
    // RememberDisplay, and full screen from SetFullScreen. RememberWindow also cleared the
    // maximised flag set first.
    const engine::SavedWindow saved = engine::DisplaySettings::savedWindow();
    EXPECT_EQ(saved.x, -200);
    EXPECT_EQ(saved.y, 30);
    EXPECT_EQ(saved.width, 1500);
    EXPECT_EQ(saved.height, 800);
    EXPECT_EQ(saved.display, 2);
    EXPECT_TRUE(saved.fullScreen);
    EXPECT_FALSE(saved.maximized);
}

}  // namespace
}  // namespace roomy_test
