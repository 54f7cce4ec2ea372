// The immediate-mode pass runs once a frame, after the cameras and the canvases
// (so its widgets draw above them) and before the end of the frame, with the UI
// stage or without it.
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "app/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/detail/UiDrawList.h"
#include "tests/support/ScopedApplicationSettings.h"

namespace roomy_test {
namespace {

std::vector<std::string>& GuiJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Notes its OnGUI calls with the number of UI quads already in the frame's list.
class GuiPassProbe : public engine::Component {
public:
    void OnGUI() override {
        GuiJournal().push_back("OnGUI after " + std::to_string(engine::UiDrawList::Frame().quads().size()) + " quads");
    }
};

// Stands for the renderer, added last as the host adds it.
class CameraStage final : public engine::Subsystem {
public:
    void Render() override { GuiJournal().push_back("cameras"); }
    void EndFrame() override { GuiJournal().push_back("end"); }
};

}  // namespace
}  // namespace roomy_test

ROOMY_REFLECT(roomy_test::GuiPassProbe, "UiTestGuiPassProbe", t) {}

namespace roomy_test {
namespace {

struct GuiPassCase {
    const char* name;
    bool withUiStage;
    const char* onGui;  // the journal line OnGUI writes
};

void PrintTo(const GuiPassCase& c, std::ostream* os) { *os << c.name; }

class GuiPassTest : public UiTest, public ::testing::WithParamInterface<GuiPassCase> {};

TEST_P(GuiPassTest, RunsOnceAFrameAfterTheCamerasAndTheCanvases) {
    if (!GetParam().withUiStage) world->RemoveSubsystem(ui.get());
    CameraStage cameras;
    world->AddSubsystem(&cameras);
    engine::GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas, {0, 0, 100, 100});
    scene->CreateObject("Gui")->AddComponent<GuiPassProbe>();
    GuiJournal().clear();

    Frames(3);
    world->RemoveSubsystem(&cameras);

    std::vector<std::string> expected;
    for (int frame = 0; frame < 3; ++frame) {
        expected.insert(expected.end(), {"cameras", GetParam().onGui, "end"});
    }
    EXPECT_EQ(GuiJournal(), expected);
}

INSTANTIATE_TEST_SUITE_P(Stages, GuiPassTest,
                         ::testing::Values(GuiPassCase{"WithUi", true, "OnGUI after 1 quads"},
                                           GuiPassCase{"WorldAlone", false, "OnGUI after 0 quads"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The headless host, with its own UI stage and renderer: still one pass a frame.
TEST(GuiPassHostTest, HeadlessHostRunsThePassOnceAFrameAfterItsCanvases) {
    engine::Log::SetEcho(false);
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("roomy-gui-pass-" + std::to_string(::getpid()));
    roomy::HostOptions options;
    options.headless = true;
    options.contentDir = ROOMY_CONTENT_DIR;
    options.dataDir = dataDir;
    {
        const ScopedApplicationSettings application;  // the host sets them from its options
        roomy::Host host(options);
        ASSERT_TRUE(host.Prepare());
        ASSERT_NE(host.world().GetSubsystem<engine::UiSystem>(), nullptr);
        engine::Scene& scene = host.world().CreateScene("Gui");
        engine::GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* panel = scene.CreateObject("Panel", &canvas->transform());
        panel->AddComponent<engine::RectTransform>()->sizeDelta = {100, 100};
        panel->AddComponent<engine::UiImage>();
        scene.CreateObject("Gui")->AddComponent<GuiPassProbe>();
        GuiJournal().clear();
        for (int i = 0; i < 3; ++i) host.Frame();
        EXPECT_EQ(GuiJournal(), (std::vector<std::string>(3, "OnGUI after 1 quads")));
        host.Shutdown();
    }
    std::filesystem::remove_all(dataDir);
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace roomy_test
