// The look command: a real mouse drag that the touch controls read as a player's.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ScriptRunner.h"

namespace roomy_test {
namespace {

class LookCommandTest : public HostFixture {
protected:
    int RunOnTaps(const std::string& text) {
        roomy::HostOptions options = Options();
        options.contentDir = std::filesystem::path(ROOMY_TEST_DATA_DIR) / "pointer";
        host = std::make_unique<roomy::Host>(options);
        std::ostringstream out;
        const int status = roomy::RunScriptText(*host, text, "look.roomy", out);
        output = out.str();
        return status;
    }
};

// The touchpad reports 0.1 per pixel; TouchpadReader sums what it read each frame.
TEST_F(LookCommandTest, TheWholeDragReachesTheTouchpadAndStopsWithTheRelease) {
    EXPECT_EQ(RunOnTaps("frames 1\n"
                        "look 120 -40\n"
                        "expect field TouchpadReader.sumX 12\n"
                        "expect field TouchpadReader.sumY -4\n"
                        "look -30 0\n"
                        "expect field TouchpadReader.sumX 9\n"
                        "frames 5\n"
                        "expect field TouchpadReader.sumX 9\n"),
              roomy::kScriptPassed)
        << output;
}

TEST_F(LookCommandTest, AskingForSomethingOtherThanNumbersIsAScriptError) {
    EXPECT_EQ(RunOnTaps("look left 3\n"), roomy::kScriptError) << output;
    EXPECT_EQ(RunOnTaps("look 1e60 0\n"), roomy::kScriptError) << output;
}

}  // namespace
}  // namespace roomy_test
