// A scene is first drawn after its objects' Start and first Update: the frame that
// completes a load keeps the last picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Reflection.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {

// Paints its cube green in Start and adds red in each Update, so a picture tells which of
// them ran: blue (the file's colour), green (Start only) or yellow (Start and an Update).
class StartPainter : public engine::Component {
public:
    void Start() override { GetComponent<engine::MeshRenderer>()->material.color = {0, 1, 0, 1}; }
    void Update() override { GetComponent<engine::MeshRenderer>()->material.color.r = 1.0f; }
};

ROOMY_REFLECT(StartPainter, "StartPainter", t) { (void)t; }

namespace {

using engine::Rgba;

class FirstDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        content_ = ScratchDirFor("roomy-first-draw-");
        std::filesystem::remove_all(content_);
        std::filesystem::create_directories(content_ / "scenes");
        const std::string camera = R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, 3], "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 1, "backgroundColor": [0, 0, 0, 1]}]})";
        const auto cube = [](const std::string& color, const std::string& extra) {
            return R"({"name": "Cube", "scale": [4, 4, 1], "components": [{"type": "MeshFilter", "mesh": "cube"},
                {"type": "MeshRenderer", "material": {"unlit": true, "color": )" +
                   color + "}}" + extra + "]}";
        };
        Write("scenes/Before.json", R"({"objects": [)" + camera + ", " + cube("[1, 0, 0, 1]", "") + "]}");
        Write("scenes/After.json",
              R"({"objects": [)" + camera + ", " + cube("[0, 0, 1, 1]", R"(, {"type": "StartPainter"})") + "]}");
        Write("build.json", R"({"scenes": ["Before", "After"]})");
        world->SetContentDir(content_);
        ASSERT_TRUE(world->LoadBuildList());
    }
    void TearDown() override {
        RenderTest::TearDown();
        if (!content_.empty()) std::filesystem::remove_all(content_);
    }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(content_ / relative) << text; }

    std::filesystem::path content_;
};

// Asks for a load as the game's scene changes do; it completes in the frame's structural step.
class LoadOnUpdate : public engine::Component {
public:
    void Update() override { engine::World::Current().LoadSceneAsync("After"); }
};

TEST_F(FirstDrawTest, ASceneLoadedFromACallbackIsNotDrawnBeforeItStarts) {
    ASSERT_TRUE(world->LoadScene("Before"));
    Frame();
    engine::GameObject::Create("Loader")->AddComponent<LoadOnUpdate>();
    const engine::Image loadFrame = Frame();
    ASSERT_EQ(world->activeScene().name(), "After");
    EXPECT_TRUE(Near(At(loadFrame, 0.5f, 0.5f), Rgba{255, 0, 0, 255})) << "the frame that loaded it";
    EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Rgba{255, 255, 0, 255})) << "the next frame";
}

}  // namespace
}  // namespace roomy_test
