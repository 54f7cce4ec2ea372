#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DisplaySettings.h"
#include "tests/engine/platform/ScratchDir.h"

namespace roomy_test {
namespace {

using engine::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override {
        engine::PlayerSettings::Install(nullptr);
        engine::Log::SetEcho(true);
    }
    test_files::ScratchDir dir;
    std::filesystem::path file = dir / SettingsStore::kFileName;
};

TEST_F(SettingsStoreTest, ValuesComeBackInTheNextStoreOnTheSameFile) {
    {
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
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class SettingsBadFile : public SettingsStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SettingsBadFile, IsKeptAsideAndTheStoreStartsFromDefaults) {
    test_files::WriteBytes(file, GetParam().text);
    const std::size_t errors = engine::Log::CountErrors();
    SettingsStore store(file);
    EXPECT_EQ(engine::Log::CountErrors(), errors + 1);
    EXPECT_TRUE(store.values().empty());
    std::filesystem::path aside = file;
    aside += ".unreadable";
    EXPECT_EQ(test_files::ReadBytes(aside), GetParam().text);
    // The next change writes a good file without touching the one kept aside.
    store.SetBool("mute", true);
    EXPECT_TRUE(SettingsStore(file).GetBool("mute", false));
    EXPECT_EQ(test_files::ReadBytes(aside), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsBadFile,
                         ::testing::Values(BadFileCase{"not_json", "{\"version\": 1, \"settings\": {"},
                                           BadFileCase{"other_version", "{\"version\": 2, \"settings\": {}}"},
                                           BadFileCase{"no_settings", "{\"version\": 1}"},
                                           BadFileCase{"array", "[1, 2]"},
                                           BadFileCase{"version_as_text", "{\"version\": \"1\", \"settings\": {}}"},
                                           BadFileCase{"settings_as_list", "{\"version\": 1, \"settings\": []}"},
                                           BadFileCase{"empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AWindowSizeNotOfferedReadsAsTheDefaultAndIsNotStored) {
    SettingsStore store(file);
    engine::PlayerSettings::Install(&store);
    store.SetNumber("windowWidth", 333);
    store.SetNumber("windowHeight", 222);
    EXPECT_EQ(engine::DisplaySettings::windowSize(), engine::DisplaySettings::kWindowSizes[0]);
    const auto generation = engine::DisplaySettings::generation();
    engine::DisplaySettings::SetWindowSize({100, 100});
    EXPECT_EQ(engine::DisplaySettings::generation(), generation);
    engine::DisplaySettings::SetWindowSize({1920, 1080});
    EXPECT_NE(engine::DisplaySettings::generation(), generation);
    EXPECT_EQ(SettingsStore(file).GetNumber("windowWidth", 0), 1920);
}

}  // namespace
}  // namespace roomy_test
