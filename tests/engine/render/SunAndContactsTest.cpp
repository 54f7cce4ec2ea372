// What the scene walk tells the backend about the sun and about things standing on surfaces:
// which draws cast into the shadow map when walls let the sun through, and the footprints that
// darken what something stands on. Draw data only, so no GL is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "engine/render/backend/detail/DrawItems.h"

namespace roomy_test {
namespace {

// Full alpha: Casts looks for its boxes in the opaque list only.
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

// Each test builds a scene out of boxes, calls Pass once everything stands in place, and then
// reads the shadow and contact data from the returned pass.
class SunAndContactsTest : public RenderTest {
protected:
    std::unique_ptr<engine::Renderer> MakeRenderer() override {
        return engine::Renderer::CreateNull("draw data only");
    }
    bool NeedsGl() const override { return false; }

    // The box reaches half of `size` to each side of `centre`: the floors below, at y -0.05 and
    // 0.1 thick, have their top at 0.
    engine::MeshRenderer* Box(const std::string& name, glm::vec3 centre, glm::vec3 size, bool casts = true) {
        engine::MeshRenderer* r = AddShape("cube", centre, kGrey, false, size);
        r->gameObject().name = name;
        r->castShadows = casts;
        return r;
    }

    // The camera is made on first use and kept for later calls in the same scene.
    engine::backend::CameraPass Pass() {
        if (!camera_) camera_ = AddCamera({0, 1.5f, 6}, {0, 0, 0, 1});
        return engine::Renderer::BuildPass(*camera_);
    }

    // Whether the draws of the object called `name` go into the shadow map.
    static bool Casts(const engine::backend::CameraPass& pass, const engine::MeshRenderer* r) {
        // The draw is found by its model matrix, compared exactly. Two objects with the same
        // transform could not be told apart, and an object must not move between Pass and this
        // call.
        const glm::mat4 model = r->transform().localToWorldMatrix();
        const auto it = std::find_if(pass.opaque.begin(), pass.opaque.end(),
                                     [&](const engine::backend::MeshDraw& d) { return d.model == model; });
        // An object without a draw fails the test here, and the return below then gives false
        // without touching the end iterator.
        EXPECT_NE(it, pass.opaque.end()) << r->gameObject().name << " is not drawn";
        return it != pass.opaque.end() && it->castShadows;
    }

    // A plain pointer to a camera of the current scene; a test that restarts the scene must set it
    // to null before calling Pass again.
    engine::Camera* camera_ = nullptr;
};

TEST_F(SunAndContactsTest, WhatHangsOnAWallThatLetsTheSunThroughCastsOnlyWhenTheSunIsOnItsSide) {
    struct Case {
        const char* what;
        float sunYaw;  // the sun's heading: 90 comes from +x, -90 from -x
        bool wallCasts;
        // frameCasts is expected of the curtain as well, which hangs a little off the wall.
        bool frameCasts, chairCasts;
    };
    const Case cases[] = {
        {"sun behind the wall", 90, false, false, true},
        {"sun on the room's side", -90, false, true, true},
        {"a wall that casts shades the frame itself", 90, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a scene of its own, and clearing camera_ makes Pass add a camera to it.
        Restart();
        camera_ = nullptr;
        AddLight({-40, c.sunYaw, 0}, {1, 1, 1, 1}, 1.0f, {0.3f, 0.3f, 0.3f, 1})->shadows = true;
        Box("Floor", {0, -0.05f, 0}, {8, 0.1f, 8});
        // The wall's inner face is at x = 4.05 - 0.05 = 4.0. The frame spans 3.96 to 4.0 and
        // touches it, the curtain ends at 3.92, 8 cm away, and the chair ends at 3.2, 80 cm away,
        // so the chair does not count as hanging on the wall.
        Box("Wall", {4.05f, 1.5f, 0}, {0.1f, 3, 8}, c.wallCasts);           // the room's +x wall
        auto* frame = Box("Frame", {3.98f, 1.6f, 0}, {0.04f, 1.2f, 1.0f});  // a window frame on it
        auto* curtain = Box("Curtain", {3.9f, 1.5f, 0.8f}, {0.04f, 1.5f, 0.3f});
        auto* chair = Box("Chair", {2.8f, 0.4f, 0}, {0.8f, 0.8f, 0.8f});  // furniture by the wall
        const engine::backend::CameraPass pass = Pass();
        EXPECT_EQ(Casts(pass, frame), c.frameCasts);
        EXPECT_EQ(Casts(pass, curtain), c.frameCasts);
        EXPECT_EQ(Casts(pass, chair), c.chairCasts);
    }
}

TEST_F(SunAndContactsTest, RodsThinnerThanTheShadowMapCanSeeCastNothingAndFlatThingsStillCast) {
    AddLight({-40, 30, 0}, {1, 1, 1, 1}, 1.0f, {0.3f, 0.3f, 0.3f, 1})->shadows = true;
    Box("Floor", {0, -0.05f, 0}, {8, 0.1f, 8});  // a map texel is some 5 mm here
    auto* string = Box("String", {0, 1.5f, 0}, {0.006f, 0.3f, 0.006f});
    // The same rod along x: being thin in two directions is what matters, not standing upright.
    auto* lying = Box("Lying string", {1, 1.2f, 0}, {0.3f, 0.006f, 0.006f});
    // Thin in one direction only. Seen from its broad side it covers many texels, so it has to
    // cast.
    auto* card = Box("Card", {-1, 1.5f, 0}, {0.006f, 0.4f, 0.4f});
    auto* handle = Box("Handle", {2, 0.8f, 0}, {0.25f, 0.03f, 0.03f});
    const engine::backend::CameraPass pass = Pass();
    // The expectations hold only for this range of texel sizes, so it is checked first. The 6 mm
    // strings are at most two texels thick in it, while the 3 cm handle is at least three.
    ASSERT_GT(pass.lighting.shadow.texelSize, 0.003f);
    ASSERT_LT(pass.lighting.shadow.texelSize, 0.01f);
    EXPECT_FALSE(Casts(pass, string));
    EXPECT_FALSE(Casts(pass, lying));
    EXPECT_TRUE(Casts(pass, card));
    EXPECT_TRUE(Casts(pass, handle));
}

TEST_F(SunAndContactsTest, AFootprintTurnsWithWhatStandsOnTheFloor) {
    AddLight({-90, 0, 0}, {1, 1, 1, 1}, 0.6f, {0.4f, 0.4f, 0.4f, 1});
    Box("Floor", {0, -0.05f, 0}, {8, 0.1f, 8});
    auto* chair = Box("Chair", {1, 0.4f, -1}, {1.2f, 0.8f, 0.6f});
    chair->transform().SetEulerAngles({0, 50, 0});
    const engine::backend::CameraPass pass = Pass();
    ASSERT_EQ(pass.lighting.contacts.size(), 1u);
    // A contact lies on the ground plane: the y of its centre and axis holds the world's z.
    const engine::backend::Contact& c = pass.lighting.contacts[0];
    EXPECT_NEAR(c.centre.x, 1.0f, 1e-4f);
    EXPECT_NEAR(c.centre.y, -1.0f, 1e-4f);
    // Half of 1.2 and of 0.6, measured along the chair's own axes. An upright box around the chair
    // turned by 50 degrees would give about 0.62 and 0.65 instead.
    EXPECT_NEAR(c.halfSize.x, 0.6f, 1e-4f);
    EXPECT_NEAR(c.halfSize.y, 0.3f, 1e-4f);
    // The chair's own x axis on the ground, whichever way round.
    const glm::vec3 x = chair->transform().right();
    // The dot product of two unit vectors is 1 or -1 when they are parallel; the absolute value
    // accepts both directions.
    EXPECT_NEAR(std::abs(c.axis.x * x.x + c.axis.y * x.z), 1.0f, 1e-4f);
    EXPECT_NEAR(c.bottom, 0.0f, 1e-4f);
}

TEST_F(SunAndContactsTest, ABaseTheBodyFillsIsNotDarkenedButATableUnderAVaseIs) {
    AddLight({-90, 0, 0}, {1, 1, 1, 1}, 0.6f, {0.4f, 0.4f, 0.4f, 1});
    Box("Floor", {0, -0.05f, 0}, {8, 0.1f, 8});
    // The plinth's top and the seat's bottom meet at 0.16. The seat covers 0.95 of the plinth's
    // 1.17 in x and overhangs it in z, so hardly any of the top is left to darken.
    Box("Plinth", {-2, 0.08f, 0}, {1.17f, 0.16f, 0.82f});
    Box("Seat", {-2, 0.31f, 0}, {0.95f, 0.3f, 0.85f});
    // The table's top and the vase's bottom meet at 0.72, and the vase covers under 3 percent of
    // the table.
    Box("Table top", {2, 0.7f, 0}, {1.2f, 0.04f, 0.8f});
    Box("Vase", {2, 0.87f, 0}, {0.16f, 0.3f, 0.16f});
    const engine::backend::CameraPass pass = Pass();
    // Contacts are told apart by height alone, within 1 mm, so each surface in this scene needs a
    // height of its own.
    const auto on = [&](float height) {
        return std::count_if(pass.lighting.contacts.begin(), pass.lighting.contacts.end(),
                             [&](const engine::backend::Contact& c) { return std::abs(c.bottom - height) < 1e-3f; });
    };
    EXPECT_EQ(on(0.16f), 0) << "the seat darkened its own plinth";
    EXPECT_EQ(on(0.72f), 1) << "the vase darkens the table";
    EXPECT_EQ(on(0.0f), 1) << "the plinth darkens the floor";
}

}  // namespace
}  // namespace roomy_test
