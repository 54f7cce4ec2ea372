// The aim and walk automation commands moving the first-person rig of a small walled room.
// The rig starts behind a low screen that stands between it and the bottle.
#include <cmath>

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ScriptRunner.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/trash/FirstPersonRig.h"

namespace roomy_test {
namespace {

// Reads what a player would see after the command: how far the rig stands
// from its target along the floor, whether the view centre rests on it, and
// where the feet are (to 0.05).
class AimGauge : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    bool standsOff = false, facing = false;
    float x = 0.0f, z = 0.0f;
    void LateUpdate() override {
        auto* rig = engine::GameObject::Find("Player")->GetComponent<game::FirstPersonRig>();
        const glm::vec3 aim = target->transform().position();
        glm::vec3 along = aim - rig->feet();
        along.y = 0.0f;
        standsOff = std::abs(glm::length(along) - 1.5f) < 0.2f;
        const engine::Transform& eye = engine::GameObject::Find("Player/Eye")->transform();
        facing = glm::dot(eye.forward(), glm::normalize(aim - eye.position())) > 0.9999f;
        x = std::round(rig->feet().x * 20.0f) / 20.0f;
        z = std::round(rig->feet().z * 20.0f) / 20.0f;
    }
};

ROOMY_REFLECT(AimGauge, "AimGauge", t) {
    t.Field("target", &AimGauge::target);
    t.State("standsOff", &AimGauge::standsOff);
    t.State("facing", &AimGauge::facing);
    t.State("x", &AimGauge::x);
    t.State("z", &AimGauge::z);
}

class AimCommandsTest : public HostFixture {
protected:
    int RunInRoom(const std::string& text) {
        roomy::HostOptions options = Options();
        options.contentDir = std::filesystem::path(ROOMY_TEST_DATA_DIR) / "aim";
        host = std::make_unique<roomy::Host>(options);
        std::ostringstream out;
        const int status = roomy::RunScriptText(*host, text, "aim.roomy", out);
        output = out.str();
        return status;
    }
};

TEST_F(AimCommandsTest, AimWalksRoundWhatIsInTheWayAndFacesTheObject) {
    EXPECT_EQ(RunInRoom("aim \"Bottle\"\n"
                        "expect field AimGauge.standsOff true\n"
                        "expect field AimGauge.facing true\n"),
              roomy::kScriptPassed)
        << output;
}

TEST_F(AimCommandsTest, AimReachesAnObjectInACornerAndTurnsBackToAnother) {
    EXPECT_EQ(RunInRoom("aim \"Corner Can\"\n"
                        "expect field AimGauge.facing false\n"  // the gauge watches the bottle
                        "aim \"Bottle\"\n"
                        "expect field AimGauge.facing true\n"),
              roomy::kScriptPassed)
        << output;
}

TEST_F(AimCommandsTest, AimSaysWhyItCannotAim) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"aim \"Hidden\"\n", "\"Hidden\" is inactive"},
        {"aim \"Plain\"\n", "\"Plain\" has no enabled collider"},
        {"aim \"Cupboard/Cup\"\n", "no reachable spot has \"Cupboard/Cup\""},
        {"aim \"Nobody\"\n", "the selector matched nothing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunInRoom(c.script), roomy::kScriptExpectFailed) << c.script << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.script << output;
    }
}

TEST_F(AimCommandsTest, WalkHoldsAMovementKey) {
    EXPECT_EQ(RunInRoom("walk S 0.25\n"
                        "expect field AimGauge.z 3.5\n"
                        "walk LeftArrow 0.5\n"
                        "expect field AimGauge.x -1\n"),
              roomy::kScriptPassed)
        << output;
    EXPECT_EQ(RunInRoom("walk K 1\n"), roomy::kScriptError) << output;
    EXPECT_NE(output.find("expected W, A, S, D or an arrow key"), std::string::npos) << output;
}

}  // namespace
}  // namespace roomy_test
