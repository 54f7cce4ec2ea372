// The simulated networks' timing settings: any number in settings.json ends up
// within a range the ad overlay and the load queue can count down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/services/ads/detail/AdNetwork.h"
#include "engine/services/ads/SettingsFile.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {
namespace {

// Runs one World through a table of settings.json texts and checks the video length and load delay
// that AdNetwork reports for each. Missing values and values of the wrong kind give the defaults,
// 5 seconds and 30 frames; numbers out of range move to the nearest bound, 0.1 to 600 seconds and
// 1 to 216000 frames.
TEST(AdSettingsTest, VideoSecondsAndLoadFramesStayWithinTheirRange) {
    const struct {
        const char* ads;
        float videoSeconds;
        int loadFrames;
    } cases[] = {
        {R"({})", 5.0f, 30},
        {R"({"videoSeconds": 2.5, "loadFrames": 7})", 2.5f, 7},
        {R"({"videoSeconds": 1e308, "loadFrames": 1000000000000})", 600.0f, 216000},
        {R"({"videoSeconds": -1e308, "loadFrames": -1000000000000})", 0.1f, 1},
        {R"({"videoSeconds": 0, "loadFrames": 0})", 0.1f, 1},
        {R"({"videoSeconds": "long", "loadFrames": 2.5})", 5.0f, 30},
        {R"({"loadFrames": 18446744073709551615})", 5.0f, 216000},
    };
    const std::filesystem::path dir = ScratchDirFor("roomy-ad-settings-");
    std::filesystem::create_directories(dir);
    engine::World world;
    world.SetContentDir(dir);
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Reload reads it.
        std::ofstream(dir / engine::SettingsFile::kFileName) << R"({"ads": )" << c.ads << "}";
        engine::SettingsFile::Reload();
        EXPECT_FLOAT_EQ(engine::AdNetwork::VideoSeconds(), c.videoSeconds) << c.ads;
        EXPECT_EQ(engine::AdNetwork::LoadFrames(), c.loadFrames) << c.ads;
    }
    engine::SettingsFile::Reload();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace roomy_test
