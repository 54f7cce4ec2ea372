// Which element takes the pointer: later siblings and children are on top,
// hidden and non-target elements let it through, canvases stack by sorting order.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/detail/UiHitTest.h"

namespace roomy_test {
namespace {

using engine::GameObject;

// High (sorting order 5, made first so that enable order alone would put it below)
//   Popup            1000,500 100x100
// Low (sorting order 0)
//   Backdrop         the whole screen
//   Button           100,100 200x100, Image + Button
//     Overlay        child 0, covers the button
//     Label          child 1, Text over the whole button
//   First            400,100 200x100
//   Second           450,100 200x100, overlaps First on 450..600
//   Under Popup      1000,500 100x100
struct Tree {
    GameObject *high, *popup, *low, *backdrop, *button, *overlay, *label, *first, *second, *underPopup;
};

struct HitCase {
    const char* name;
    std::function<void(Tree&)> change;
    glm::vec2 point;
    const char* top;  // "" for nothing
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class UiHitTable : public UiTest, public ::testing::WithParamInterface<HitCase> {
protected:
    Tree Build() {
        Tree t{};
        t.high = MakeCanvas("High", 5);
        t.popup = MakeImage("Popup", t.high, {1000, 500, 100, 100});
        t.low = MakeCanvas("Low", 0);
        t.backdrop = MakeImage("Backdrop", t.low, {0, 0, 1280, 720});
        t.button = &MakeButton("Button", t.low, {100, 100, 200, 100})->gameObject();
        t.overlay = MakeImage("Overlay", t.button, {0, 0, 200, 100});
        t.label = MakeElement("Label", t.button, {0, 0, 200, 100});
        t.label->AddComponent<engine::Text>()->text = "Play";
        t.first = MakeImage("First", t.low, {400, 100, 200, 100});
        t.second = MakeImage("Second", t.low, {450, 100, 200, 100});
        t.underPopup = MakeImage("Under Popup", t.low, {1000, 500, 100, 100});
        return t;
    }
};

TEST_P(UiHitTable, TopmostRaycastTargetTakesThePointer) {
    Tree tree = Build();
    if (GetParam().change) GetParam().change(tree);
    const std::string expected = GetParam().top;

    GameObject* top = engine::UiHitTest(GetParam().point);
    EXPECT_EQ(top ? top->name : std::string(), expected);
    EXPECT_EQ(engine::UiBlocksPointer(GetParam().point), !expected.empty());

    // The pointer stage agrees and tells the collider stage.
    pointer->QueueMove(GetParam().point);
    Frame();
    EXPECT_EQ(engine::Pointer::overUi(), !expected.empty());
}

const glm::vec2 kOnButton{150, 150};
const glm::vec2 kOnBothSiblings{500, 150};
const glm::vec2 kOnPopup{1050, 550};

INSTANTIATE_TEST_SUITE_P(
    Hits, UiHitTable,
    ::testing::Values(
        HitCase{"OverlayChildZeroCoversItsButton", nullptr, kOnButton, "Overlay"},
        HitCase{"HiddenOverlayLetsTheButtonTakeIt", [](Tree& t) { t.overlay->SetActive(false); }, kOnButton, "Button"},
        HitCase{"OverlayWithoutRaycastTargetLetsThePointerThrough",
                [](Tree& t) { t.overlay->GetComponent<engine::UiImage>()->raycastTarget = false; }, kOnButton,
                "Button"},
        HitCase{"DisabledOverlayImageTakesNothing",
                [](Tree& t) { t.overlay->GetComponent<engine::UiImage>()->SetEnabled(false); }, kOnButton, "Button"},
        HitCase{"TextTakesThePointerOnlyWhenItIsARaycastTarget",
                [](Tree& t) {
                    t.overlay->SetActive(false);
                    t.label->GetComponent<engine::Text>()->raycastTarget = true;
                },
                kOnButton, "Label"},
        HitCase{"HiddenParentHidesItsChildren", [](Tree& t) { t.button->SetActive(false); }, kOnButton, "Backdrop"},
        HitCase{"LastSiblingWins", nullptr, kOnBothSiblings, "Second"},
        HitCase{"SiblingOrderDecides", [](Tree& t) { t.second->transform().SetAsFirstSibling(); }, kOnBothSiblings,
                "First"},
        HitCase{"HigherSortingOrderCanvasIsOnTop", nullptr, kOnPopup, "Popup"},
        HitCase{"LowerSortingOrderGoesBelow",
                [](Tree& t) { t.high->GetComponent<engine::Canvas>()->sortingOrder = -1; }, kOnPopup, "Under Popup"},
        HitCase{"DisabledCanvasTakesNothing",
                [](Tree& t) { t.high->GetComponent<engine::Canvas>()->SetEnabled(false); }, kOnPopup, "Under Popup"},
        HitCase{"NothingWhereNoTargetIs", [](Tree& t) { t.backdrop->SetActive(false); }, glm::vec2(5, 5), ""},
        HitCase{"RectangleIsHalfOpen", [](Tree& t) { t.backdrop->SetActive(false); }, glm::vec2(300, 150), ""}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
