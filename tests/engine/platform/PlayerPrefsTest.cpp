/*
 * Checks the static preference calls, which work on whichever store is installed, or on a built-in
 * one held in memory when none is. The tests switch between the two and confirm that values never
 * cross over.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/platform/ScratchDir.h"

namespace roomy_test {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using engine::PreferenceStore;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Uninstalling comes first so that DeleteAll clears the in-memory store and not one a test
        // had installed.
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::DeleteAll();
        Log::SetEcho(true);
    }
    test_files::ScratchDir dir;
};

TEST_F(PlayerPrefsTest, WithoutAStoreValuesLiveInMemoryOnly) {
    EXPECT_TRUE(PlayerPrefs::Current().file().empty());
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    // Saving succeeds with no file behind it and just clears the changed mark.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Current().changed());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

TEST_F(PlayerPrefsTest, TheInstalledStoreIsTheOneReadAndSaved) {
    PlayerPrefs::SetInt("inMemory", 1);
    PreferenceStore store(dir / "prefs.json");
    PlayerPrefs::Install(&store);
    EXPECT_EQ(&PlayerPrefs::Current(), &store);

    EXPECT_FALSE(PlayerPrefs::HasKey("inMemory"));
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::DeleteKey("level");
    EXPECT_EQ(store.GetInt("coins"), 40);
    EXPECT_FALSE(store.HasKey("level"));
    ASSERT_TRUE(PlayerPrefs::Save());
    // A separate store object reads the value from disk, so this cannot be answered from memory.
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("coins"), 40);

    PlayerPrefs::Install(nullptr);
    // The default comes back because "coins" was written to the installed store alone.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("inMemory"), 1);
}

}  // namespace
}  // namespace roomy_test
