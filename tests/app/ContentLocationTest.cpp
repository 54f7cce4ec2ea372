// Finding the content from the executable's place: installed, in a build folder
// of a checkout, or nowhere.
#include "app/ContentLocation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/ScratchDir.h"

namespace roomy_test {
namespace {

using test_files::ScratchDir;
using test_files::WriteBytes;

TEST(ContentLocationTest, InstalledBesideTheBinaryOrAboveABuildFolder) {
    ScratchDir dir;
    // An installed prefix, and a checkout with a build folder two levels down.
    std::filesystem::create_directories(dir / "usr/bin");
    std::filesystem::create_directories(dir / "usr/share/roomy/content");
    WriteBytes(dir / "usr/share/roomy/content/build.json", "{}");
    std::filesystem::create_directories(dir / "checkout/build/debug");
    std::filesystem::create_directories(dir / "checkout/content");
    WriteBytes(dir / "checkout/content/build.json", "{}");
    std::filesystem::create_directories(dir / "elsewhere/bin");
    std::filesystem::create_directories(dir / "elsewhere/content");  // no build list: not content

    const struct {
        const char* executable;
        std::filesystem::path expected;
    } cases[] = {
        {"usr/bin/roomy", dir / "usr/share/roomy/content"},
        {"checkout/build/debug/roomy", dir / "checkout/content"},
        {"checkout/roomy", dir / "checkout/content"},
        {"elsewhere/bin/roomy", "content"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roomy::ContentDirFor(dir / c.executable), c.expected) << c.executable;
    }
}

}  // namespace
}  // namespace roomy_test
