// The window renderer draws and presents a frame only when its draw data differ
// from the frame on screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/backend/detail/NullBackend.h"

namespace roomy_test {
namespace {

using engine::Image;

// Kept outside the backend, so that a test can read the totals while the renderer holds the
// backend.
struct Counts {
    int passes = 0;
    int presents = 0;
};

// The null backend, counting the screen passes drawn and the frames presented.
class CountingBackend final : public engine::backend::RenderBackend {
public:
    // The counter is held by reference, so it must outlive the backend.
    CountingBackend(Counts& counts, int w, int h) : counts_(counts), inner_(w, h) {}
    void BeginFrame(int w, int h) override { inner_.BeginFrame(w, h); }
    void DrawPass(const engine::backend::CameraPass& pass, engine::RenderTexture* target) override {
        // A null target means that the pass goes to the screen; passes into a render texture are
        // forwarded but not counted.
        if (!target) ++counts_.passes;
        inner_.DrawPass(pass, target);
    }
    void ClearScreen(glm::vec4 color) override { inner_.ClearScreen(color); }
    void DrawUi(const std::vector<engine::UiQuad>&) override {}
    void Present() override { ++counts_.presents; }
    Image ReadScreen(Image::Format format) override { return inner_.ReadScreen(format); }
    Image ReadTarget(const engine::RenderTexture& t, Image::Format format) override {
        return inner_.ReadTarget(t, format);
    }
    bool isNull() const override { return true; }
    std::string description() const override { return "counting"; }

private:
    Counts& counts_;
    engine::backend::NullBackend inner_;
};

class RedrawTest : public RenderTest {
protected:
    std::unique_ptr<engine::Renderer> MakeRenderer() override {
        // Starts the totals from zero along with the new renderer. The case table depends on this,
        // as it expects exactly one present after each Restart().
        counts = Counts{};
        engine::Screen::width = 50;
        engine::Screen::height = 30;
        return engine::Renderer::CreateWithBackend(std::make_unique<CountingBackend>(counts, 50, 30));
    }
    bool NeedsGl() const override { return false; }

    // A camera, a lit cube under a light, and two UI quads (a label and a button).
    void BuildScene() {
        camera = AddCamera({0, 0, 5}, {0.2f, 0.4f, 0.6f, 1});
        cube = AddShape("cube", {0, 0, 0}, {1, 0, 0, 1}, false);
        light = AddLight({50, -30, 0}, {1, 1, 1, 1}, 1.0f, {0.2f, 0.2f, 0.2f, 1});
        label.image = std::make_shared<Image>(4, 2, Image::Format::RGBA32);
        label.min = {2, 2};
        label.max = {20, 8};
        button.min = {2, 10};
        button.max = {20, 18};
        // The vector holds copies, so a case has to change ui[0] or ui[1]; editing label or button
        // afterwards would not reach the frame.
        ui = {label, button};
    }

    // One frame with this frame's UI quads, as the UI system lays them out during the frame.
    void Step() {
        // The quads go in before RunFrame so that this frame sees them. They are added on every
        // step, because a frame without them would differ from the last one and be drawn.
        for (const engine::UiQuad& q : ui) engine::UiDrawList::Frame().Add(q);
        world->RunFrame(1.0f / 60.0f);
    }

public:  // the table's changes reach these
    using RenderTest::renderer;
    Counts counts;
    // These pointers are set by BuildScene, which has to run again after a Restart() before they
    // are used.
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* cube = nullptr;
    engine::Light* light = nullptr;
    engine::UiQuad label, button;
    std::vector<engine::UiQuad> ui;
};

// Each case draws a first frame, proves that a repeat is skipped, applies one change and then runs
// two more frames. A visible change must cost exactly one present, and "nothing" must cost none.
TEST_F(RedrawTest, AnUnchangedFrameIsNotDrawnAndEachVisibleChangeIs) {
    struct Case {
        std::string name;
        std::function<void(RedrawTest&)> change;
        int presents;  // over the frame of the change and the unchanged frame after it
    };
    // Most entries alter a single value, some only slightly, such as a move of 0.01 or a turn of
    // one degree. "text redrawn" swaps in a new image of the same size, and "window exposed"
    // changes no data at all but asks for the redraw directly.
    const std::vector<Case> cases = {
        {"nothing", [](RedrawTest&) {}, 0},
        {"object moved",
         [](RedrawTest& t) {
             t.cube->transform().SetPosition({0.01f, 0, 0});
         },
         1},
        {"object turned",
         [](RedrawTest& t) {
             t.cube->transform().SetEulerAngles({0, 1, 0});
         },
         1},
        {"object scaled", [](RedrawTest& t) { t.cube->transform().SetLocalScale(glm::vec3(1.1f)); }, 1},
        {"object hidden", [](RedrawTest& t) { t.cube->gameObject().SetActive(false); }, 1},
        {"material colour",
         [](RedrawTest& t) {
             t.cube->material.color = {0, 1, 0, 1};
         },
         1},
        {"mesh swapped",
         [](RedrawTest& t) { t.cube->GetComponent<engine::MeshFilter>()->mesh = engine::Mesh::Load("sphere"); }, 1},
        {"camera moved",
         [](RedrawTest& t) {
             t.camera->transform().SetPosition({0, 0, 6});
         },
         1},
        {"camera background",
         [](RedrawTest& t) {
             t.camera->backgroundColor = {1, 1, 0, 1};
         },
         1},
        {"camera field of view", [](RedrawTest& t) { t.camera->fieldOfView = 40.0f; }, 1},
        {"light intensity", [](RedrawTest& t) { t.light->intensity = 0.5f; }, 1},
        {"screen resized", [](RedrawTest&) { engine::Screen::width = 60; }, 1},
        {"text redrawn", [](RedrawTest& t) { t.ui[0].image = std::make_shared<Image>(4, 2, Image::Format::RGBA32); },
         1},
        {"hover tint",
         [](RedrawTest& t) {
             t.ui[1].color = {0.9f, 0.9f, 0.9f, 1};
         },
         1},
        {"quad moved", [](RedrawTest& t) { t.ui[1].min.x += 1.0f; }, 1},
        {"overlay shown", [](RedrawTest& t) { t.ui.push_back(t.button); }, 1},
        {"panel hidden", [](RedrawTest& t) { t.ui.pop_back(); }, 1},
        {"window exposed", [](RedrawTest& t) { t.renderer->RequestRedraw(); }, 1},
    };
    for (const Case& c : cases) {
        Restart();
        BuildScene();
        Step();
        ASSERT_EQ(counts.presents, 1) << c.name << ": the first frame is drawn";
        Step();
        ASSERT_EQ(counts.presents, 1) << c.name << ": an unchanged frame is not";
        c.change(*this);
        Step();
        // This step shows the change and the next one repeats it. A visible change therefore ends
        // at 2 presents, while 3 would mean that the repeated frame was drawn too.
        Step();
        EXPECT_EQ(counts.presents, 1 + c.presents) << c.name;
        // The scene has one camera, so every presented frame has exactly one screen pass.
        EXPECT_EQ(counts.passes, counts.presents) << c.name << ": a skipped frame draws no pass either";
    }
}

TEST_F(RedrawTest, AMeshEditedInPlaceIsDrawnAgain) {
    BuildScene();
    // Works on a copy, so the vertex edit below does not touch the mesh that Load returned.
    auto mesh = std::make_shared<engine::Mesh>(*engine::Mesh::Load("cube"));
    cube->GetComponent<engine::MeshFilter>()->mesh = mesh;
    Step();
    Step();
    ASSERT_EQ(counts.presents, 1);
    mesh->vertices[0].x += 0.1f;
    // The renderer still has the same Mesh object in hand, so the edit has to be announced;
    // MarkModified goes after the change and before the next frame.
    mesh->MarkModified();
    Step();
    EXPECT_EQ(counts.presents, 2);
}

TEST_F(RedrawTest, ACameraDrawingIntoATextureRedrawsEveryFrame) {
    BuildScene();
    engine::Camera* mirror = AddCamera({0, 0, 5}, {0, 0, 1, 1}, "Mirror");
    // Takes the tag off the second camera, so that the first one stays the main camera.
    mirror->gameObject().tag = "Untagged";
    mirror->targetTexture = std::make_shared<engine::RenderTexture>(8, 8);
    // Nothing in the scene changes over the three steps, yet each of them has to present.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(counts.presents, 3);  // its picture may be on screen, and may differ each frame
}

TEST_F(RedrawTest, CapturesAfterSkippedFramesShowTheCurrentFrame) {
    BuildScene();
    Step();
    // The first of the three steps below draws the new background and the other two are skipped,
    // which makes 2 presents with the opening frame.
    camera->backgroundColor = {1, 0, 0, 1};
    Step();
    Step();
    Step();
    ASSERT_EQ(counts.presents, 2);
    const Image shot = renderer->CaptureScreen(Image::Format::RGBA32);
    EXPECT_EQ(shot.width, 50);
    // Pure red is the background set above; the one from BuildScene would read 51, 102, 153.
    EXPECT_EQ(shot.GetPixel(0, 0), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(counts.passes, 2);  // the screen already held it: nothing drawn for the capture
}

}  // namespace
}  // namespace roomy_test
