#pragma once
// A world with the pointer and the UI stages, a 1280 x 720 screen and the
// shipped fonts, plus builders for canvases and elements placed by their
// bottom-left corner in reference pixels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/detail/UiSystem.h"

namespace roomy_test {

// Counts the calls a scene binding makes to it.
class UiClickCounter : public engine::Component {
public:
    int count = 0;
    void Count() { ++count; }
};

// Draws one immediate-mode button in OnGUI and notes the frames in which it fired.
class UiGuiProbe : public engine::Component {
public:
    glm::vec4 rect{0.0f, 0.0f, 100.0f, 40.0f};
    std::vector<int> firedInFrames;
    int frame = 0;
    void OnGUI() override;
};

// One frame of pointer input: where it is, then the button changes queued before the frame.
struct PointerFrame {
    glm::vec2 at;
    std::vector<bool> buttons;  // e.g. {true} press, {false} release, {true, false} a tap within the frame
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // An element with point anchors and pivot at the parent's bottom left, so
    // (x, y, w, h) is its rectangle within the parent, in reference pixels.
    engine::GameObject* MakeElement(const std::string& name, engine::GameObject* parent, glm::vec4 xywh);
    engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, glm::vec4 xywh,
                                  glm::vec4 color = glm::vec4(1.0f));
    // An element with an Image and a Button.
    engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, glm::vec4 xywh);

    void Frame();
    void Frames(int n);
    void Play(const std::vector<PointerFrame>& frames);
    // Down and up on consecutive frames at `at`.
    void Tap(glm::vec2 at);

    int savedWidth = 0, savedHeight = 0;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PointerState> pointer;
    std::unique_ptr<engine::UiSystem> ui;
    engine::Scene* scene = nullptr;
    std::size_t logStart = 0;
};

}  // namespace roomy_test
