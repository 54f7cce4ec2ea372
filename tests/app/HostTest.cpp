// What the host sets up from its options before the first scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/PreferenceStore.h"

namespace roomy_test {
namespace {

struct DeveloperCase {
    const char* name;
    bool developer;
    const char* script;
    bool expected;
};
void PrintTo(const DeveloperCase& c, std::ostream* os) { *os << c.name; }

class HostDeveloperTest : public HostFixture, public ::testing::WithParamInterface<DeveloperCase> {};

// A player's launch never inherits developer mode, whatever ran before it in the process.
TEST_P(HostDeveloperTest, DeveloperModeOnlyWithDevOrAScript) {
    engine::Application::SetDeveloperMode(!GetParam().expected);
    roomy::HostOptions options = Options();
    options.developer = GetParam().developer;
    options.script = GetParam().script;
    host = std::make_unique<roomy::Host>(options);
    ASSERT_TRUE(host->Prepare());
    EXPECT_EQ(engine::Application::developerMode(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Launches, HostDeveloperTest,
                         ::testing::Values(DeveloperCase{"Player", false, "", false},
                                           DeveloperCase{"Dev", true, "", true},
                                           DeveloperCase{"Script", false, "run.roomy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data folder that others may write in is refused before anything is read from it.
TEST_F(HostFixture, ADataFolderOpenToEveryUserStopsTheStart) {
    std::filesystem::create_directories(dataDir);
    std::filesystem::permissions(dataDir, std::filesystem::perms::all);
    engine::Log::SetEcho(false);
    const std::size_t since = engine::Log::NextSequence();
    host = std::make_unique<roomy::Host>(Options());
    EXPECT_FALSE(host->Prepare());
    engine::Log::SetEcho(true);
    EXPECT_EQ(engine::Log::CountErrors(since), 1u);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.json"));
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
}

// Another Roomy holding the data folder: the player is told once, on screen,
// as soon as something they do would be lost.
TEST_F(HostFixture, ProgressThatCannotBeSavedIsToldOnScreen) {
    std::filesystem::create_directories(dataDir);
    engine::PreferenceStore holder(dataDir / "prefs.json");  // the other instance
    engine::Log::SetEcho(false);
    const std::string told = std::string("expect active \"Toast\" true\nexpect text \"Toast/Panel/Label\" \"") +
                             roomy::SaveTroubleNotice::kHeldElsewhere + "\"\n";
    EXPECT_EQ(Run("set prefs _COINS 5\nframes 2\n" + told), 0) << output;
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace roomy_test
