// The draw list follows the drawing order: canvases by sorting order, parents
// before children, siblings in order, hidden and disabled parts left out, the
// immediate-mode pass last.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/Gui.h"

namespace roomy_test {
namespace {

// Marks each image by its red channel so the draw list can be read back as ids.
glm::vec4 Id(int id) { return glm::vec4(static_cast<float>(id) / 100.0f, 0.0f, 0.0f, 1.0f); }

class BoxAtOrigin : public engine::Component {
public:
    void OnGUI() override { engine::Gui::Box({0, 0, 10, 10}); }
};

}  // namespace
}  // namespace roomy_test

ROOMY_REFLECT(roomy_test::BoxAtOrigin, "UiTestBoxAtOrigin", t) {}

namespace roomy_test {
namespace {

class UiDrawOrderTest : public UiTest {
protected:
    std::vector<int> DrawnIds() {
        std::vector<int> ids;
        for (const engine::UiQuad& q : engine::UiDrawList::Frame().quads()) {
            ids.push_back(q.image ? -1 : static_cast<int>(q.color.r * 100.0f + 0.5f));
        }
        return ids;
    }
};

TEST_F(UiDrawOrderTest, DepthFirstParentsBeforeChildrenCanvasesBySortingOrder) {
    // Top (sorting order 2) is made first, Base (0) second.
    engine::GameObject* top = MakeCanvas("Top", 2);
    MakeImage("T1", top, {0, 0, 10, 10}, Id(50));
    engine::GameObject* base = MakeCanvas("Base", 0);
    engine::GameObject* a = MakeImage("A", base, {0, 0, 100, 100}, Id(1));
    MakeImage("A1", a, {0, 0, 10, 10}, Id(2));
    engine::GameObject* a2 = MakeImage("A2", a, {0, 0, 10, 10}, Id(3));
    MakeImage("A2a", a2, {0, 0, 5, 5}, Id(4));
    engine::GameObject* group = scene->CreateObject("Group", &base->transform());  // no graphic of its own
    MakeImage("G1", group, {0, 0, 10, 10}, Id(5));
    engine::GameObject* b = MakeImage("B", base, {0, 0, 100, 100}, Id(6));
    MakeImage("B1", b, {0, 0, 10, 10}, Id(7));

    Frame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 50}));

    // Hidden objects and disabled images drop out; a sibling moved last draws last.
    a2->SetActive(false);
    b->GetComponent<engine::UiImage>()->SetEnabled(false);  // its child still draws
    a->transform().SetAsLastSibling();
    Frame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5, 7, 1, 2, 50}));

    top->GetComponent<engine::Canvas>()->sortingOrder = -1;
    Frame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{50, 5, 7, 1, 2}));
}

TEST_F(UiDrawOrderTest, ImmediateModePassDrawsAboveEveryCanvas) {
    scene->CreateObject("Gui")->AddComponent<BoxAtOrigin>();
    engine::GameObject* canvas = MakeCanvas("Canvas", 1000);
    MakeImage("Panel", canvas, {0, 0, 1280, 720}, Id(9));
    Frame();
    const auto& quads = engine::UiDrawList::Frame().quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(DrawnIds().front(), 9);
    EXPECT_EQ(quads[1].min, glm::vec2(0, 710));  // the box, measured from the top left
    EXPECT_EQ(quads[1].max, glm::vec2(10, 720));
}

TEST_F(UiDrawOrderTest, EachFrameStartsFromAnEmptyList) {
    engine::GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas, {0, 0, 100, 100}, Id(1));
    Frames(3);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1}));
}

TEST_F(UiDrawOrderTest, ButtonTintsOnlyItsOwnImage) {
    engine::GameObject* canvas = MakeCanvas("Canvas");
    engine::Button* button = MakeButton("Button", canvas, {0, 0, 100, 100});
    button->GetComponent<engine::UiImage>()->color = Id(1);
    MakeImage("Icon", &button->gameObject(), {0, 0, 10, 10}, Id(2));
    button->interactable = false;
    Frame();
    const auto& quads = engine::UiDrawList::Frame().quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Id(1) * button->disabledColor);
    EXPECT_EQ(quads[1].color, Id(2));
}

}  // namespace
}  // namespace roomy_test
