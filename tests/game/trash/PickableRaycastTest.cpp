// The aim: what the ray rests on decides the icon and what the action button does.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TrashWorld.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/trash/FurnitureLevel.h"
#include "game/trash/LastItemsHint.h"
#include "game/trash/PickableBag.h"
#include "game/trash/PickableObject.h"
#include "game/trash/PickableRaycast.h"
#include "game/trash/PickupItems.h"

namespace roomy_test {
namespace {

// Put on an object that is no pickable: notes which pick-up messages the action button sends it.
class PickUpMessages : public engine::Component {
public:
    // Kept in arrival order with repeats, so a comparison with the whole list fails on a missing
    // message, a doubled one or one under another name.
    std::vector<std::string> got;
    void Picked() { got.push_back("Picked"); }
    void PickedBag() { got.push_back("PickedBag"); }
    void PickedUpItem() { got.push_back("PickedUpItem"); }
};

// Each method is registered under the same word it records, so `got` reads as the list of messages
// received. Renaming one side alone would make a failed comparison misleading.
ROOMY_REFLECT(PickUpMessages, "TrashTestPickUpMessages", t) {
    t.Method("Picked", &PickUpMessages::Picked);
    t.Method("PickedBag", &PickUpMessages::PickedBag);
    t.Method("PickedUpItem", &PickUpMessages::PickedUpItem);
}

// Opens a one-level scene, aims the main camera at things in it and reads the outcome from the
// icon, the counter, the shown models and their colours. Aiming runs frames but pressing does not,
// so each test decides whether a physics step comes between the two.
class PickableRaycastTest : public TrashWorld {
protected:
    void SetUp() override {
        TrashWorld::SetUp();
        // The counter starts at 6, the figure the tests expect when a press picked nothing; one
        // pick leaves 5. The bags start not pickable, so a test that needs one sets `isPickable`
        // itself.
        const TrashLevelSpec spec{.toComplete = 6, .loose = 2, .bagsPickable = false};
        Open({spec});
    }
    // Turns the camera onto a point and runs frames until a physics step has seen it.
    void LookAt(glm::vec3 point) {
        Obj("Main Camera")->transform().LookAt(point);
        Frames(2);
    }
    // Aims at the object's own position, read at the time of the call.
    void LookAtObject(const std::string& path) { LookAt(Obj(path)->transform().position()); }
    // Compares the shown sprite with the two the aim itself holds, so no asset name is repeated
    // here. A sprite that matches neither gives "other" and fails either expectation.
    std::string Icon() {
        const engine::SpriteRef& shown = Obj("HandIcon")->GetComponent<engine::UiImage>()->sprite;
        const game::PickableRaycast& aim = *Obj("Aim")->GetComponent<game::PickableRaycast>();
        return shown == aim.hand ? "hand" : shown == aim.crosshair ? "crosshair" : "other";
    }
    // Raises the click on the button directly and runs no frame. Whatever was bound by the last
    // physics step is what answers, and a test can read the result on the next line.
    void Press() { Obj("ActionButton")->GetComponent<engine::Button>()->RaiseClick(); }
    std::string Remaining() { return TextOf("Remaining"); }
    // Tells only that some handler is set, not that a press would pick anything: after a look from
    // an item to the wall it is still true.
    bool Bound() { return Obj("ActionButton")->GetComponent<engine::Button>()->hasHandler(); }
    const game::PickableRaycast& Aim() { return *Obj("Aim")->GetComponent<game::PickableRaycast>(); }
    // The path names the item, and the colour is read from its "Model" child, which must have a
    // MeshRenderer. It is returned by value, so a later change of the material does not alter a
    // colour already read.
    glm::vec4 ModelColor(const std::string& path) {
        return Obj(path + "/Model")->GetComponent<engine::MeshRenderer>()->material.color;
    }
    static glm::vec4 Unlit() { return {kModelColor[0], kModelColor[1], kModelColor[2], kModelColor[3]}; }
    // All three colour channels must be strictly brighter than the unlit model and the alpha
    // exactly the same. One channel left as it was is enough to make this false.
    static bool Lifted(glm::vec4 c) {
        const glm::vec4 u = Unlit();
        return c.r > u.r && c.g > u.g && c.b > u.b && c.a == u.a;
    }
};

TEST_F(PickableRaycastTest, ATrashItemWithinReachShowsTheHandAndAPressPicksIt) {
    LookAtObject("Trash 0.0");
    EXPECT_EQ(Icon(), "hand");
    Press();
    EXPECT_EQ(Icon(), "crosshair");
    EXPECT_FALSE(Shown("Trash 0.0/Model"));
    EXPECT_EQ(Remaining(), "5");
    EXPECT_TRUE(engine::Log::Contains("Picked", logStart));
    Press();  // a second press before the next physics step: still the same item, reported once
    EXPECT_EQ(Remaining(), "5");
    Frames(2);
    EXPECT_EQ(Icon(), "crosshair");  // its collider is out of the aim
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(PickableRaycastTest, AnItemBeyondThreeUnitsIsNotAimedAt) {
    LookAtObject("Trash 0.2");  // 3.6 units away
    EXPECT_EQ(Icon(), "crosshair");
    EXPECT_FALSE(Bound());
    Press();  // nothing bound yet: nothing happens
    EXPECT_EQ(Remaining(), "6");
}

TEST_F(PickableRaycastTest, FromAnItemToAWallTheIconTurnsButTheButtonStaysBound) {
    // A reference into the component rather than a copy, so messages that arrive after this line
    // are seen through it.
    const auto& wallGot = Obj("Wall")->AddComponent<PickUpMessages>()->got;
    LookAtObject("Trash 0.0");
    LookAtObject("Wall");
    // Makes sure the ray rests on the wall and has not missed everything. A press after a miss
    // sends no pick-up, so without this the test could be exercising the wrong case.
    ASSERT_EQ(&Obj("Aim")->GetComponent<game::PickableRaycast>()->hitCollider()->gameObject(), Obj("Wall"));
    EXPECT_EQ(Icon(), "crosshair");
    EXPECT_TRUE(Bound());
    Press();  // still the trash item's pick-up: "Picked" goes to the wall, which ignores it
    EXPECT_EQ(wallGot, std::vector<std::string>{"Picked"});
    EXPECT_EQ(Icon(), "crosshair");
    EXPECT_EQ(Remaining(), "6");
    EXPECT_TRUE(Shown("Trash 0.0/Model"));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(PickableRaycastTest, AfterAMissAPressOnlyResetsTheIcon) {
    LookAtObject("Trash 0.0");
    // A point straight overhead where the ray meets no collider. Other tests use it too, to start
    // from an aim at nothing.
    LookAt({0.0f, 10.0f, 0.0f});
    ASSERT_EQ(Obj("Aim")->GetComponent<game::PickableRaycast>()->hitCollider(), nullptr);
    // The miss has already put the crosshair up. Clearing the sprite first means that the
    // crosshair seen below can only have come from the press.
    Obj("HandIcon")->GetComponent<engine::UiImage>()->sprite = nullptr;
    Press();
    EXPECT_EQ(Icon(), "crosshair");
    EXPECT_EQ(Remaining(), "6");
    EXPECT_TRUE(Shown("Trash 0.0/Model"));
}

// Icon and pick are decided apart: the hand appears for the trash item even with the flag off,
// while the press leaves the counter at 6.
TEST_F(PickableRaycastTest, ATrashItemNoLongerPickableStillShowsTheHand) {
    Obj("Trash 0.0")->GetComponent<game::PickableObject>()->isPickable = false;
    LookAtObject("Trash 0.0");
    EXPECT_EQ(Icon(), "hand");
    Press();
    EXPECT_EQ(Remaining(), "6");
}

TEST_F(PickableRaycastTest, ABagNotYetPickableBindsItsPickUpButKeepsTheIcon) {
    engine::GameObject* bag = Obj("Bag 0.0");
    bag->SetActive(true);
    bag->GetComponent<engine::BoxCollider>()->SetEnabled(true);  // in the aim, but not pickable
    // Looking away first puts up the crosshair. The bag is then approached once from that and once
    // from the item with its hand, and both times the icon stays as it was, which shows that the
    // bag sets neither.
    LookAt({0.0f, 10.0f, 0.0f});
    LookAtObject("Bag 0.0");
    EXPECT_EQ(Icon(), "crosshair");
    LookAtObject("Trash 0.0");
    LookAtObject("Bag 0.0");
    EXPECT_EQ(Icon(), "hand");  // kept from the item
    Press();                    // "PickedBag": ignored by the bag
    EXPECT_TRUE(Shown("Bag 0.0/Model"));
    EXPECT_EQ(StateOf(Gsm(), "noOfTotalBags"), 2);
    // The same bag and the same message, now with the flag on: the model disappears and the bag
    // count falls from 2 to 1.
    bag->GetComponent<game::PickableBag>()->isPickable = true;
    LookAtObject("Bag 0.0");
    Press();
    EXPECT_FALSE(Shown("Bag 0.0/Model"));
    EXPECT_EQ(StateOf(Gsm(), "noOfTotalBags"), 1);
}

// A loose item that is not pickable binds its pick-up, but leaves the icon as the last aim had it
// and ignores the press; once pickable again, the binding it made picks it.
class LooseItemNotPickableTest : public PickableRaycastTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LooseItemNotPickableTest, KeepsThePreviousIconAndIgnoresThePress) {
    const std::string before = GetParam();
    Obj("Item 0.0")->GetComponent<game::PickupItems>()->isPickable = false;
    // Each branch aims at something known to give the wanted starting icon, and the assertion
    // after it stops the test if it did not.
    if (before == "hand") {
        LookAtObject("Trash 0.0");
    } else {
        LookAt({0.0f, 10.0f, 0.0f});
    }
    ASSERT_EQ(Icon(), before);
    LookAtObject("Item 0.0");
    EXPECT_EQ(Icon(), before);
    // Taken after the aim and just before the press, so only a sound started by the press could
    // change the count.
    const std::size_t voices = audio.voiceCount();
    Press();
    // The press puts the crosshair back even though it picked nothing. With "hand" as the
    // parameter this is a visible change, with "crosshair" it is not.
    EXPECT_EQ(Icon(), "crosshair");
    EXPECT_TRUE(Shown("Item 0.0"));
    EXPECT_EQ(Remaining(), "6");
    EXPECT_EQ(audio.voiceCount(), voices);  // no pick sound
    EXPECT_TRUE(Obj("Item 0.0")->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(Shown("Trash 0.0/Model"));

    Obj("Item 0.0")->GetComponent<game::PickupItems>()->isPickable = true;
    Press();  // no physics step between: the item's own pick-up is what is bound
    EXPECT_FALSE(Shown("Item 0.0"));
    EXPECT_EQ(Remaining(), "5");
    EXPECT_EQ(Errors(), 0u);
}

// The parameters serve unchanged as test name suffixes, so a new one may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PreviousIcon, LooseItemNotPickableTest, ::testing::Values("hand", "crosshair"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(PickableRaycastTest, ALooseItemIsPickedUpThroughItsOwnMessage) {
    LookAtObject("Item 0.0");
    EXPECT_EQ(Icon(), "hand");
    Press();
    EXPECT_FALSE(Shown("Item 0.0"));
    EXPECT_EQ(Remaining(), "5");
    EXPECT_FALSE(Obj("Item 0.0")->GetComponent<game::PickupItems>()->isPickable);
}

TEST_F(PickableRaycastTest, FurnitureLevelShowsItsMarkersAndMakesTheirItemsPickable) {
    engine::GameObject* item = Obj("Item 0.1");
    item->GetComponent<game::PickupItems>()->isPickable = false;
    // The marker is a child of the item, while the flag checked below sits on the item itself, so
    // the component has to get from the one to the other.
    engine::GameObject* marker = Obj("Item 0.1/Model");
    marker->SetActive(false);
    engine::GameObject* holder = engine::GameObject::Create("Markers");
    // Kept inactive while the component is added and its list filled, so that the enabling under
    // test happens with the marker already in the list.
    holder->SetActive(false);
    holder->AddComponent<game::FurnitureLevel>()->furnitureHUDs = {marker};
    holder->SetActive(true);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(item->GetComponent<game::PickupItems>()->isPickable);
    item->GetComponent<game::PickupItems>()->isPickable = false;
    holder->SetActive(false);
    holder->SetActive(true);  // again on every enabling
    EXPECT_TRUE(item->GetComponent<game::PickupItems>()->isPickable);
}

TEST_F(PickableRaycastTest, WhatAPressWouldPickIsLitUntilTheAimLeavesIt) {
    LookAtObject("Trash 0.0");
    EXPECT_EQ(Aim().litObject(), Obj("Trash 0.0"));
    EXPECT_TRUE(Lifted(ModelColor("Trash 0.0")));
    LookAtObject("Item 0.0");
    EXPECT_EQ(Aim().litObject(), Obj("Item 0.0"));
    EXPECT_EQ(ModelColor("Trash 0.0"), Unlit());
    EXPECT_TRUE(Lifted(ModelColor("Item 0.0")));
    LookAtObject("Wall");
    EXPECT_EQ(Aim().litObject(), nullptr);
    EXPECT_EQ(ModelColor("Item 0.0"), Unlit());
    LookAtObject("Trash 0.0");
    Press();
    // The colours are put back when the aim moves on, so frames must run after the press for a
    // physics step to find the item gone.
    Frames(2);
    EXPECT_EQ(Aim().litObject(), nullptr);
    EXPECT_EQ(ModelColor("Trash 0.0"), Unlit());  // picked and hidden, its colours its own again
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(PickableRaycastTest, WhatAPressWouldNotPickIsNotLit) {
    Obj("Trash 0.0")->GetComponent<game::PickableObject>()->isPickable = false;
    engine::GameObject* bag = Obj("Bag 0.0");
    bag->SetActive(true);
    bag->GetComponent<engine::BoxCollider>()->SetEnabled(true);  // in the aim, not pickable yet
    for (const char* target : {"Trash 0.0", "Bag 0.0"}) {
        LookAtObject(target);
        EXPECT_EQ(Aim().litObject(), nullptr) << target;
        EXPECT_EQ(ModelColor(target), Unlit()) << target;
    }
}

// The hint shows while the view centre rests on something that can be picked but is out of
// reach, and on nothing else.
struct FarCase {
    // Printed when a case fails and also turned into the test's name, so it must stay different
    // from the others once its punctuation is replaced.
    const char* what;
    glm::vec3 point;
    // Always applied to "Trash 0.2", whichever point is looked at. In the two cases aimed
    // elsewhere that item stays pickable, so a hint shown for it without being aimed at would be
    // caught.
    bool pickable;
    bool hint;
};
// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// FarCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FarCase& c, std::ostream* os) { *os << c.what; }

class TooFarTest : public PickableRaycastTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(TooFarTest, TheHintShowsOnlyForAPickableBeyondReach) {
    const FarCase& c = GetParam();
    Obj("Trash 0.2")->GetComponent<game::PickableObject>()->isPickable = c.pickable;
    LookAt({0.0f, 10.0f, 0.0f});
    LookAt(c.point);
    EXPECT_EQ(Shown("TooFar"), c.hint);
    LookAt({0.0f, 10.0f, 0.0f});
    EXPECT_FALSE(Shown("TooFar")) << "once the aim leaves it";
}

// Measured from the origin, (3, 0, -2) lies sqrt(9 + 4), about 3.6, away and so past the reach of
// three. The near item at (0, 0, -2) is 2 away and the wall point about 2.2.
INSTANTIATE_TEST_SUITE_P(Aims, TooFarTest,
                         ::testing::Values(FarCase{"an item 3.6 units away", {3.0f, 0.0f, -2.0f}, true, true},
                                           FarCase{"that item once picked", {3.0f, 0.0f, -2.0f}, false, false},
                                           FarCase{"an item within reach", {0.0f, 0.0f, -2.0f}, true, false},
                                           FarCase{"a wall", {-2.0f, 0.0f, -1.0f}, true, false}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // Test names allow only letters, digits and underscores, so "an item
                             // 3.6 units away" becomes "an_item_3_6_units_away". The cast is
                             // needed because isalnum is undefined for a negative char.
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return name;
                         });

TEST_F(PickableRaycastTest, TheHandSitsBesideTheViewCentreAndTheCrosshairOnIt) {
    const auto& rect = *Obj("HandIcon")->GetComponent<engine::RectTransform>();
    LookAtObject("Trash 0.0");
    ASSERT_EQ(Icon(), "hand");
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(40.0f, -30.0f));
    LookAt({0.0f, 10.0f, 0.0f});
    ASSERT_EQ(Icon(), "crosshair");
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.0f));
}

// A view looking down -Z: the hint's word for each way round it.
TEST(LastItemsHintDirection, NamesTheWayAnItemLiesFromTheView) {
    const struct {
        // The item's place as seen from the view: negative z is ahead and positive x to the right.
        // The larger of the two decides, so (1, -3) is ahead, while (2, 1) is to the right
        // although it also lies a little behind.
        float x, z;
        const char* way;
    } cases[] = {{0, -3, "↑ ahead"},         {1, -3, "↑ ahead"},      {3, 0, "→ to your right"},
                 {-3, -1, "← to your left"}, {-1, 3, "↓ behind you"}, {0, 3, "↓ behind you"},
                 {2, 1, "→ to your right"}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::LastItemsHint::Direction(0.0f, -1.0f, c.x, c.z), c.way) << c.x << ", " << c.z;
    }
}

}  // namespace
}  // namespace roomy_test
