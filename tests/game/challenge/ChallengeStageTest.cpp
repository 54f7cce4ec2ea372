// The stage: each level sets up its bottle, table, mat and platform, and the
// physics sees the table where the level put it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChallengeWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/challenge/ChallengeStage.h"
#include "game/challenge/MovingPlatform.h"

namespace roomy_test {
namespace {

using game::BottleFlip;

// Level 0 plays kind 1 (a can-like bottle), level 1 kind 0; level 1's table moves.
nlohmann::json StageScene() {
    nlohmann::json scene = ChallengeScene({{1, 600}, {1, 600}}, true);
    auto& objects = scene["objects"];
    for (auto& o : objects) {
        if (o["name"] == "Table") {
            o["components"].push_back({{"type", "MovingPlatform"}, {"bottle", "bottle"}});
            o["children"] = nlohmann::json::parse(R"([
                {"name": "Target", "id": "mat", "components": [{"type": "BoxCollider", "size": [1, 0.01, 1]}]},
                {"name": "Leg 0", "id": "leg0"}, {"name": "Leg 1", "id": "leg1"}])");
        }
        if (o["name"] == "Bottle") o["id"] = "bottle";
    }
    objects.push_back(nlohmann::json::parse(R"({"name": "Stand", "id": "stand", "position": [-2.5, -1, 0],
        "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]})"));
    objects.push_back(nlohmann::json::parse(R"({"name": "Stage", "components": [{"type": "ChallengeStage",
        "levels": [
          {"tableDistance": 3, "tableHeight": 0.5, "tableWidth": 2, "targetWidth": 0.8, "targetOffset": 0.3,
           "turns": 2, "spin": 10, "aim": 60},
          {"tableDistance": 4, "tableHeight": -0.5, "tableWidth": 3, "platformTravel": 1.5,
           "platformCycleSeconds": 4, "aim": 75}],
        "bottleKinds": [
          {"mass": 1, "width": 0.5, "height": 1.4, "speed": 1, "spin": 1, "angularDrag": 0.1},
          {"mass": 0.5, "width": 0.6, "height": 0.8, "speed": 1.5, "spin": 2, "angularDrag": 0.3}],
        "manager": "manager", "bottle": "bottle", "stand": "stand", "table": "table",
        "legs": ["leg0", "leg1"], "target": "mat", "platform": "table", "floorY": -2, "bottlePicture": "Picture",
        "lookColors": [[1, 1, 1, 1], [1, 0.8, 0.3, 1], [0.5, 0.6, 1, 1]]}]})"));
    return scene;
}

class ChallengeStageTest : public ChallengeWorld {
protected:
    void OpenStage(int level) {
        prefs.SetInt("CurrentlyActiveLevel", level);
        Scenes({{"Challenge", StageScene().dump()}, {"LevelSelect1", R"({"objects": []})"}});
        ASSERT_TRUE(world->LoadScene("Challenge"));
        Frames(1);
    }
    glm::vec3 At(const std::string& path) { return Obj(path)->transform().position(); }
    // Lets the bottle fall from rest just above the table at `x`; where it rests.
    glm::vec3 DropOnto(float x) {
        BottleFlip& bottle = Bottle();
        bottle.minSpeed = bottle.maxSpeed = bottle.minSpin = bottle.maxSpin = 0.0f;
        bottle.turns = 0;
        bottle.Toss(0.0f);
        const float top = At("Table").y + 0.1f;
        Obj("Bottle")->transform().SetPosition({x, top + 0.5f * Size().y + 0.05f, 0.0f});
        EXPECT_GE(FramesUntil([&] { return bottle.phase() != BottleFlip::Phase::Flying; }), 0) << "still falling";
        return At("Bottle");
    }
    glm::vec3 Size() { return Obj("Bottle")->GetComponent<engine::BoxCollider>()->size; }
};

TEST_F(ChallengeStageTest, ALevelSetsUpItsBottleTableAndMat) {
    OpenStage(0);
    // The table: its middle 3 from the start spot, its top 0.5 above the stand's.
    EXPECT_EQ(At("Table"), glm::vec3(0.5f, 0.4f, 0.0f));
    EXPECT_EQ(Obj("Table")->GetComponent<engine::BoxCollider>()->size, glm::vec3(2.0f, 0.2f, 1.6f));
    // Legs at its ends, down to the floor.
    EXPECT_NEAR(Obj("Table/Leg 0")->transform().localPosition().x, -0.75f, 1e-5f);
    EXPECT_NEAR(Obj("Table/Leg 1")->transform().localPosition().x, 0.75f, 1e-5f);
    EXPECT_NEAR(Obj("Table/Leg 1")->transform().localScale().y, 2.3f, 1e-5f);
    EXPECT_TRUE(Shown("Table/Target"));
    EXPECT_NEAR(At("Table/Target").x, 0.8f, 1e-5f);
    // Kind 1: small, light, fast; the level's spin times the kind's.
    EXPECT_EQ(Size(), glm::vec3(0.6f, 0.8f, 0.6f));
    EXPECT_NEAR(At("Bottle").y, 0.4f, 1e-5f);  // standing on the stand
    EXPECT_EQ(Obj("Bottle")->GetComponent<engine::Rigidbody>()->mass, 0.5f);
    const BottleFlip& b = Bottle();
    EXPECT_FLOAT_EQ(b.minSpeed, 4.5f);
    EXPECT_FLOAT_EQ(b.maxSpeed, 10.5f);
    EXPECT_FLOAT_EQ(b.minSpin, 20.0f);
    EXPECT_FLOAT_EQ(b.maxSpin, 20.0f);
    EXPECT_EQ(b.turns, 2);
    EXPECT_EQ(b.launchAngle, 60.0f);
    EXPECT_EQ(b.target.TryGet(), Obj("Table/Target")->GetComponent<engine::BoxCollider>());
}

// The bottle wears the chosen look when it is owned, else the first.
struct Worn {
    int chosen;
    bool owned;
    glm::vec4 color;
};
void PrintTo(const Worn& w, std::ostream* os) { *os << "look " << w.chosen << (w.owned ? " owned" : ""); }
class LookTest : public ChallengeStageTest, public ::testing::WithParamInterface<Worn> {};

TEST_P(LookTest, TheBottleWearsTheChosenLook) {
    const Worn w = GetParam();
    prefs.SetInt("BottleLook", w.chosen);
    if (w.owned) prefs.SetInt("BottleLookOwned" + std::to_string(w.chosen), 1);
    OpenStage(0);
    EXPECT_EQ(Obj("Bottle/Picture")->GetComponent<engine::SpriteRenderer>()->color, w.color);
}

INSTANTIATE_TEST_SUITE_P(Looks, LookTest,
                         ::testing::Values(Worn{2, true, {0.5f, 0.6f, 1.0f, 1.0f}}, Worn{2, false, glm::vec4(1.0f)},
                                           Worn{7, true, glm::vec4(1.0f)}, Worn{0, false, glm::vec4(1.0f)}));

TEST_F(ChallengeStageTest, TheBottleRestsOnTheTableWhereTheLevelPutIt) {
    OpenStage(0);
    const glm::vec3 rest = DropOnto(0.5f);
    EXPECT_NEAR(rest.y, 0.5f + 0.4f, 0.02f);  // on the moved top, not fallen through
    EXPECT_EQ(Bottle().result(), BottleFlip::Result::Upright);  // over the mat
}

// Upright but off the mat: beyond it is too strong, short of it too weak.
TEST_F(ChallengeStageTest, UprightOffTheMatIsAMissThatSaysWhichWay) {
    OpenStage(0);
    DropOnto(1.3f);
    EXPECT_EQ(Bottle().result(), BottleFlip::Result::TooStrong);
    Bottle().SetBack();
    DropOnto(-0.3f);
    EXPECT_EQ(Bottle().result(), BottleFlip::Result::TooWeak);
}

TEST_F(ChallengeStageTest, AMovingTableSwingsAndCarriesItsColliderAndStopsUnderALandedBottle) {
    OpenStage(1);
    EXPECT_FALSE(Shown("Table/Target"));
    EXPECT_FALSE(Bottle().target.TryGet());
    const float home = At("Table").x;
    EXPECT_NEAR(home, 1.5f, 1e-5f);
    Frames(60);  // a quarter of the 4 s swing
    EXPECT_NEAR(At("Table").x, home + 1.5f, 0.05f);
    const float there = At("Table").x;
    const glm::vec3 rest = DropOnto(there + 1.0f);  // beyond the table's home: only the moved one holds it
    EXPECT_NEAR(rest.y, -0.5f + 0.7f, 0.02f);
    EXPECT_EQ(Bottle().result(), BottleFlip::Result::Upright);
    const float landedAt = At("Table").x;
    Frames(20);  // shown landed: the table holds still under it
    EXPECT_EQ(At("Table").x, landedAt);
}

}  // namespace
}  // namespace roomy_test
