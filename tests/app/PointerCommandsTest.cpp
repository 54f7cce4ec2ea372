// The click, touchpad and look automation commands driving a real headless host.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ScriptRunner.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/services/TouchControls.h"

namespace roomy_test {
namespace {

// Counts taps and the frames between its pointer going down and up.
class TapCounter : public engine::Component {
public:
    int downs = 0, ups = 0, heldFrames = 0;
    // The -1 means no press has been seen yet. Each press overwrites it, so a release is measured
    // against the latest press.
    std::int64_t downFrame = -1;
    void OnPointerDown() override {
        ++downs;
        downFrame = engine::Time::frameCount;
    }
    void OnPointerUp() override {
        ++ups;
        // The count is the difference of two frame numbers: down in frame 10 and up in frame 16
        // gives 6. It is overwritten on each release, not summed.
        heldFrames = static_cast<int>(engine::Time::frameCount - downFrame);
    }
};

// Adds up the axis once per Update, so the sums show both how strong the input was and how many
// frames it lasted.
class TouchpadReader : public engine::Component {
public:
    float sumX = 0, sumY = 0;
    void Update() override {
        const glm::vec2 v = engine::TouchControls::GetAxis("Touchpad");
        sumX += v.x;
        sumY += v.y;
    }
};

ROOMY_REFLECT(TapCounter, "TapCounter", t) {
    t.State("downs", &TapCounter::downs);
    t.State("ups", &TapCounter::ups);
    t.State("heldFrames", &TapCounter::heldFrames);
}
ROOMY_REFLECT(TouchpadReader, "TouchpadReader", t) {
    t.State("sumX", &TouchpadReader::sumX);
    t.State("sumY", &TouchpadReader::sumY);
}

class PointerCommandsTest : public HostFixture {
protected:
    int RunOnTaps(const std::string& text) {
        roomy::HostOptions options = Options();
        options.contentDir = std::filesystem::path(ROOMY_TEST_DATA_DIR) / "pointer";
        // The new host is built before the assignment destroys the one from an earlier run, so for
        // a moment both exist. Frame counts and component state start afresh with each run.
        host = std::make_unique<roomy::Host>(options);
        std::ostringstream out;
        const int status = roomy::RunScriptText(*host, text, "taps.roomy", out);
        output = out.str();
        return status;
    }
};

TEST_F(PointerCommandsTest, ClickPressesTheColliderCentreForATenthOfASecond) {
    // The expect of one release straight after the first click shows that a click runs frames
    // until its pointer is up again. Hosts step 60 frames a second, so a tenth of a second is 6
    // frames.
    EXPECT_EQ(RunOnTaps("click \"Marker\"\n"
                        "expect field TapCounter.ups 1\n"
                        "click \"Marker\"\n"
                        "expect field TapCounter.downs 2\n"
                        "expect field TapCounter.heldFrames 6\n"),
              roomy::kScriptPassed)
        << output;
}

TEST_F(PointerCommandsTest, ClickReportsWhatItCannotReach) {
    // A missing or hidden target is a failed expectation, while an object that can never be
    // clicked for want of a collider is a script error.
    EXPECT_EQ(RunOnTaps("click \"Behind\"\n"), roomy::kScriptExpectFailed) << output;
    EXPECT_NE(output.find("is behind the main camera"), std::string::npos) << output;
    EXPECT_EQ(RunOnTaps("click \"Stick\"\n"), roomy::kScriptError) << output;
    EXPECT_NE(output.find("has no collider"), std::string::npos) << output;
    EXPECT_EQ(RunOnTaps("click \"Nobody\"\n"), roomy::kScriptExpectFailed) << output;
}

TEST_F(PointerCommandsTest, TouchpadHoldsItsValueForTheGivenFrames) {
    // Four frames of 0.5 and -1 add up to 2 and -4. The three frames after that must add nothing,
    // so the value has to drop back to zero by itself.
    EXPECT_EQ(RunOnTaps("frames 1\n"
                        "touchpad 0.5 -1 4\n"
                        "expect field TouchpadReader.sumX 2\n"
                        "expect field TouchpadReader.sumY -4\n"
                        "frames 3\n"
                        "expect field TouchpadReader.sumX 2\n"),
              roomy::kScriptPassed)
        << output;
}

// look: a real mouse drag, which the touch controls read at 0.1 per pixel.
TEST_F(PointerCommandsTest, LookDragsTheWholeDistanceThroughTheTouchpadAndStopsWithTheRelease) {
    // At 0.1 per pixel, 120 and -40 pixels arrive as 12 and -4. The second drag adds -3, which
    // takes the sum from 12 to 9, and five idle frames leave it there.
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

TEST_F(PointerCommandsTest, LookTakesTwoFiniteNumbers) {
    // The first argument is no number at all. The second is well formed and finite as a double,
    // but far beyond what a float holds, about 3.4e38.
    EXPECT_EQ(RunOnTaps("look left 3\n"), roomy::kScriptError) << output;
    EXPECT_EQ(RunOnTaps("look 1e60 0\n"), roomy::kScriptError) << output;
}

}  // namespace
}  // namespace roomy_test
