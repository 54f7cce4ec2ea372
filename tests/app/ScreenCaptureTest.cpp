// The capture that F12 and the `screenshot` command share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/render/detail/Renderer.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {
namespace {

namespace fs = std::filesystem;

// Hands a headless 40 x 30 renderer to WriteScreenCapture with a path in a scratch folder, then
// judges the file on disk, the returned bool and the logged errors. SetUp turns the log's echo off
// for the whole test. TearDown must turn it on again, as the setting is process-wide.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("roomy-capture-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        renderer = engine::Renderer::CreateHeadless(40, 30);
    }
    void TearDown() override {
        renderer.reset();
        fs::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    ScopedScreenSize screen;  // the renderer's 40 x 30 is the screen's until the test ends
    fs::path dir;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ScreenCaptureTest, WritesTheScreenAsAnRgbPngMakingItsFolder) {
    const fs::path file = dir / "nested" / "shot.png";
    ASSERT_TRUE(roomy::WriteScreenCapture(*renderer, file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 26u);
    const auto u32 = [&](std::size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    // A PNG opens with an 8-byte signature, then the header chunk's length and type, 4 bytes each:
    // width is at 16, height at 20, colour type at 25.
    EXPECT_EQ(u32(16), 40u);
    EXPECT_EQ(u32(20), 30u);
    EXPECT_EQ(bytes[25], 2) << "RGB, no alpha";
}

TEST_F(ScreenCaptureTest, AFileThatCannotBeWrittenIsOneErrorLineAndFalse) {
    fs::create_directories(dir);
    // A plain file stands where the capture needs a folder, so the path cannot be made even by a
    // privileged user.
    std::ofstream(dir / "plain") << "x";
    const std::size_t since = engine::Log::NextSequence();
    EXPECT_FALSE(roomy::WriteScreenCapture(*renderer, dir / "plain" / "shot.png"));
    EXPECT_EQ(engine::Log::CountErrors(since), 1u);
    EXPECT_FALSE(fs::exists(dir / "plain" / "shot.png"));
}

}  // namespace
}  // namespace roomy_test
