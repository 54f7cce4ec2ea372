// The UI's automation commands on a headless host with the UI stage: `press`
// taps through hit testing and says what is in the way; `expect text` compares
// a label.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "app/Host.h"
#include "app/ScriptParser.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Gui.h"
#include "tests/support/ScopedApplicationSettings.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {
namespace {

// Sends script lines through the parser and the command registry to a headless host, then checks
// the outcome's status, its message and the number of clicks. In these cases status 0 is success,
// 1 a refused press or a failed text check, and 2 a press without the UI stage. Commands advance
// the host's frames through Context. SetUp builds one scene with a pressable button and targets
// that are covered, hidden, off the screen or not UI at all; the immediate-mode button declared
// here is one more possible cover.
class GuiButtonAtOrigin : public engine::Component {
public:
    // Covers the whole 1280 x 720 screen, so it lies over the target wherever that is. The result
    // is ignored, as only its claim on the pointer matters.
    void OnGUI() override { engine::Gui::Button({0, 0, 1280, 720}, "Close"); }
};

}  // namespace
}  // namespace roomy_test

ROOMY_REFLECT(roomy_test::GuiButtonAtOrigin, "UiTestGuiButtonAtOrigin", t) {}

namespace roomy_test {
namespace {

// Lets a command advance the host directly: the frames run inside the call and are done when it
// returns. It borrows the host, which must outlive it.
class Context final : public roomy::ScriptContext {
public:
    explicit Context(roomy::Host& host) : host_(host) {}
    roomy::Host& host() override { return host_; }
    void RunFrames(std::int64_t count) override {
        for (std::int64_t i = 0; i < count; ++i) host_.Frame();
    }
    // Counts 60 frames a second and drops the fraction: 0.5 s gives 30 frames, 0.01 s gives none.
    void RunUnscaledSeconds(double seconds) override { RunFrames(static_cast<std::int64_t>(seconds * 60.0)); }
    std::size_t logStart() const override { return 0; }
    std::filesystem::path OutputPath(const std::string& file) const override { return file; }

private:
    roomy::Host& host_;
};

// Canvas
//   Button       Image + Button at 100,100 200x100
//     Lock       child 0 over the whole button, inactive unless a case turns it on
//     Label      Text "Play"
//   Group        inactive
//     Inner      Image
//   Far          Image off the screen
// Plain          no RectTransform
class UiCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dataDir = ScratchDirFor("roomy-ui-commands-");
        // Clears what an earlier run may have left, so that it cannot affect this one.
        std::filesystem::remove_all(dataDir);
        roomy::HostOptions options;
        options.headless = true;
        options.contentDir = ROOMY_CONTENT_DIR;
        options.dataDir = dataDir;
        host = std::make_unique<roomy::Host>(options);
        ASSERT_TRUE(host->Prepare());
        // Until the host runs the UI stage itself, the test adds one.
        if (!host->world().GetSubsystem<engine::UiSystem>()) {
            // The world gets a bare pointer while the fixture keeps ownership; ui stays null when
            // the host brings its own stage.
            ui = std::make_unique<engine::UiSystem>();
            host->world().AddSubsystem(ui.get());
        }
        BuildScene();
    }
    // Order matters: the stage leaves the world while that world still exists, and is freed after
    // the host that used it. TearDown also runs when Prepare fails in SetUp, and ui is still null
    // then.
    void TearDown() override {
        if (ui) host->world().RemoveSubsystem(ui.get());
        host->Shutdown();
        host.reset();
        ui.reset();
        std::filesystem::remove_all(dataDir);
        engine::Log::SetEcho(true);
    }

    void BuildScene() {
        engine::Scene& scene = host->world().CreateScene("Ui");
        auto element = [&](const std::string& name, engine::GameObject* parent, glm::vec4 xywh) {
            engine::GameObject* o = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
            auto* r = o->AddComponent<engine::RectTransform>();
            // With anchors and pivot at zero, a position is the offset between the lower left
            // corners of parent and element, and sizeDelta is the plain size. Inner, at 0,0 in
            // Group, starts at 500,100 on the screen.
            r->anchorMin = r->anchorMax = r->pivot = glm::vec2(0.0f);
            r->anchoredPosition = {xywh.x, xywh.y};
            r->sizeDelta = {xywh.z, xywh.w};
            return o;
        };
        engine::GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* buttonObject = element("Button", canvas, {100, 100, 200, 100});
        buttonObject->AddComponent<engine::UiImage>();
        button = buttonObject->AddComponent<engine::Button>();
        button->SetHandler([this] { ++clicks; });
        lock = element("Lock", buttonObject, {0, 0, 200, 100});
        lock->AddComponent<engine::UiImage>();
        lock->SetActive(false);
        element("Label", buttonObject, {0, 0, 200, 100})->AddComponent<engine::Text>()->text = "Play";
        engine::GameObject* group = element("Group", canvas, {500, 100, 100, 100});
        element("Inner", group, {0, 0, 50, 50})->AddComponent<engine::UiImage>();
        // Inner stays active itself, so a press on it must look up to its parent to explain why it
        // is hidden.
        group->SetActive(false);
        element("Far", canvas, {5000, 100, 50, 50})->AddComponent<engine::UiImage>();
        scene.CreateObject("Plain");
    }

    // Parses a line and runs its first command. A parse error fails the test and comes back as an
    // error outcome; the explicit return is needed because EXPECT_TRUE does not stop the function,
    // and the ASSERT forms cannot be used where a value is returned.
    roomy::CommandOutcome Run(const std::string& line) {
        const roomy::ParsedScript script = roomy::ParseScript(line);
        EXPECT_TRUE(script.ok()) << script.error;
        if (!script.ok()) return roomy::CommandOutcome::Error(script.error);
        Context context(*host);
        const roomy::ScriptCommand& command = script.commands.at(0);
        return roomy::CommandRegistry::Instance().Find(command.name)->run(context, command);
    }

    // Declared before the host, so it is destroyed after it.
    ScopedApplicationSettings application;  // the host sets them from its options
    std::filesystem::path dataDir;
    std::unique_ptr<roomy::Host> host;
    std::unique_ptr<engine::UiSystem> ui;
    engine::Button* button = nullptr;
    engine::GameObject* lock = nullptr;
    int clicks = 0;
};

TEST_F(UiCommandsTest, PressClicksTheButtonOnceOverTwoFrames) {
    const std::int64_t before = host->framesRun();
    const roomy::CommandOutcome outcome = Run("press \"Button\"");
    EXPECT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_EQ(clicks, 1);
    // Run advances no frame of its own, so both come from the command.
    EXPECT_EQ(host->framesRun() - before, 2);
}

struct RefusedCase {
    const char* name;
    const char* line;
    const char* message;  // the whole message
    bool showLock = false;
    bool guiButton = false;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedPressTable : public UiCommandsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPressTable, FailsWithStatusOneAndSaysWhy) {
    if (GetParam().showLock) lock->SetActive(true);
    if (GetParam().guiButton) {
        host->world().activeScene().CreateObject("Gui")->AddComponent<GuiButtonAtOrigin>();
        host->Frame();  // drawn once: from now on it takes the pointer
    }
    const roomy::CommandOutcome outcome = Run(GetParam().line);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.message, GetParam().message);
    EXPECT_EQ(clicks, 0);
}

// The point in a message is the target's centre: Button spans 100 to 300 by 100 to 200, which
// gives (200, 150), and Far gives 5000 + 25 = 5025. Selectors may leave out the leading Canvas,
// but messages give the full path. The label shares its button's centre yet takes no pointer, so
// the button is reported.
INSTANTIATE_TEST_SUITE_P(
    Presses, RefusedPressTable,
    ::testing::Values(
        RefusedCase{"CoveredByItsLock", "press \"Button\"",
                    "cannot press \"Canvas/Button\": \"Canvas/Button/Lock\" is on top at (200, 150)", true},
        RefusedCase{"HiddenByItsParent", "press \"Group/Inner\"",
                    "cannot press \"Canvas/Group/Inner\": it is hidden (\"Canvas/Group\" is inactive)"},
        RefusedCase{"HiddenItself", "press \"Lock\"", "cannot press \"Canvas/Button/Lock\": it is hidden (inactive)"},
        RefusedCase{"LabelTakesNoPointer", "press \"Button/Label\"",
                    "cannot press \"Canvas/Button/Label\": \"Canvas/Button\" is on top at (200, 150)"},
        RefusedCase{"OffTheScreen", "press \"Far\"",
                    "cannot press \"Canvas/Far\": its centre (5025, 125) is off the screen"},
        RefusedCase{"NotAUiElement", "press \"Plain\"",
                    "cannot press \"Plain\": it is not a UI element (no RectTransform)"},
        RefusedCase{"MatchesNothing", "press \"Nobody\"", "cannot press \"Nobody\": the selector matched nothing"},
        RefusedCase{"ImmediateModeButtonOnTop", "press \"Button\"",
                    "cannot press \"Canvas/Button\": an immediate-mode button is on top at (200, 150)", false, true}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(UiCommandsTest, PressWithoutTheUiStageIsAScriptError) {
    engine::UiSystem* stage = host->world().GetSubsystem<engine::UiSystem>();
    host->world().RemoveSubsystem(stage);
    const roomy::CommandOutcome outcome = Run("press \"Button\"");
    // Put back before the checks, so that TearDown finds the stage in the world again.
    host->world().AddSubsystem(stage);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(clicks, 0);
}

// A selector that matches nothing counts as a failed expectation with status 1, just like a wrong
// text or an object without a Text component.
TEST_F(UiCommandsTest, ExpectTextComparesTheLabel) {
    EXPECT_EQ(Run("expect text \"Button/Label\" \"Play\"").status, 0);
    const struct {
        const char* line;
        const char* message;
    } failures[] = {
        {"expect text \"Button/Label\" \"Stop\"",
         "expected text \"Button/Label\" \"Stop\", found \"Play\" on \"Canvas/Button/Label\""},
        {"expect text \"Button\" \"Play\"",
         "expected text \"Button\" \"Play\", found no Text component on \"Canvas/Button\""},
        {"expect text \"Nobody\" \"Play\"",
         "expected text \"Nobody\" \"Play\", found nothing: the selector \"Nobody\" matched nothing"},
    };
    for (const auto& f : failures) {
        const roomy::CommandOutcome outcome = Run(f.line);
        EXPECT_EQ(outcome.status, 1) << f.line;
        EXPECT_EQ(outcome.message, f.message);
    }
}

}  // namespace
}  // namespace roomy_test
