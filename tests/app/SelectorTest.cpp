// Selectors over the fixture menu: paths, child indices, tags, types and field
// matches, inactive objects included, and the syntax a script may get wrong.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/Selector.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace roomy_test {
namespace {

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        world = std::make_unique<engine::World>();
        world->SetContentDir(FixtureContent());
        ASSERT_TRUE(world->LoadBuildList());
        ASSERT_TRUE(world->LoadScene("Menu"));
    }
    void TearDown() override {
        world.reset();
        engine::Log::SetEcho(true);
    }

    // The path of the object the written selector finds; "" when none.
    std::string Find(const std::string& written) {
        std::string error;
        std::optional<roomy::Selector> s = roomy::Selector::Parse(written, error);
        EXPECT_TRUE(s) << written << ": " << error;
        if (!s) return "<unparsed>";
        engine::GameObject* o = s->Resolve(*world);
        return o ? o->Path() : "";
    }

    std::unique_ptr<engine::World> world;
};

struct Case {
    const char* selector;
    const char* path;  // "" when nothing matches
};

TEST_F(SelectorTest, FindsTheFirstMatchInHierarchyOrder) {
    const Case cases[] = {
        {R"("Panel/Gadget A")", "Panel/Gadget A"},
        {R"("Gadget B")", "Panel/Gadget B"},                 // a plain name anywhere, inactive too
        {R"("Panel/Gadget B/Light")", "Panel/Gadget B/Light"},  // under an inactive parent
        {R"("Twin")", "Duplicate/Twin"},                     // the nested one comes first in hierarchy order
        {R"("Props/Lamp")", "Props/Lamp"},                   // a root starts the path before any nested match
        {R"("Buttons/Level 4/[0]")", "Buttons/Level 4/Lock"},
        {R"("Level 4/[0]")", "Buttons/Level 4/Lock"},        // no root of that name: found anywhere
        {R"("Level 4/[1]")", "Buttons/Level 4/Label"},
        {R"("Buttons/[1]")", "Buttons/Level 4"},
        {R"("Buttons/[2]")", ""},
        {R"("Twin/[0]")", ""},
        {R"("Nope")", ""},
        {R"("Panel/Nope")", ""},
        {"#Respawn", "Duplicate/Twin"},
        {"#Finish", "Buttons/Level 4"},
        {"#MainCamera", "Main Camera"},
        {"#Rooted", "Props/Lamp"},
        {"#Nobody", ""},
        {"Gadget", "Panel/Gadget B"},  // inactive objects count for selectors
        {"PrefReader", "Settings"},
        {"LevelMarker", ""},
        {"Gadget[label=a]", "Panel/Gadget A"},
        {R"(Gadget[label="b"])", "Panel/Gadget B"},
        {"Gadget[count=1]", "Panel/Gadget A"},
        {"Gadget[count=2]", "Panel/Gadget B"},
        {"Gadget[speed=1.5]", "Panel/Gadget A"},
        {"Gadget[armed=true]", "Panel/Gadget A"},
        {"Gadget[levels=[1,2,3]]", "Panel/Gadget A"},
        {"Gadget[levels=[1,2]]", ""},
        {R"(Gadget[buddy="Panel/Gadget B"])", "Panel/Gadget A"},
        {"Gadget[label=c]", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(c.selector), c.path) << c.selector;
}

TEST_F(SelectorTest, SeesObjectsActivatedAndMovedSinceTheLoad) {
    engine::GameObject* lamp = engine::GameObject::Find("Props/Lamp");
    ASSERT_NE(lamp, nullptr);
    lamp->SetActive(false);
    EXPECT_EQ(Find(R"("Props/Lamp")"), "Props/Lamp");
    engine::GameObject* twin = engine::GameObject::Find("Duplicate/Twin");
    ASSERT_NE(twin, nullptr);
    twin->name = "Renamed";
    EXPECT_EQ(Find(R"("Twin")"), "Twin");  // nothing cached: the root Twin is the first one now
}

TEST_F(SelectorTest, AmongObjectsOfOneNameTheVisibleOneWins) {
    engine::GameObject* duplicate = engine::GameObject::Find("Duplicate");
    ASSERT_NE(duplicate, nullptr);
    duplicate->SetActive(false);  // hides the first "Twin" in hierarchy order
    EXPECT_EQ(Find(R"("Twin")"), "Twin");
    engine::GameObject::Find("Twin")->SetActive(false);
    EXPECT_EQ(Find(R"("Twin")"), "Duplicate/Twin");  // none visible: the first one
}

TEST_F(SelectorTest, WritesBackAsParsed) {
    for (const char* written : {R"("Buttons/Level 4/[0]")", "#Finish", "Gadget", "Gadget[label=a]"}) {
        std::string error;
        std::optional<roomy::Selector> s = roomy::Selector::Parse(written, error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->ToString(), written);
    }
}

struct BadCase {
    const char* text;
    bool quoted;
    const char* error;  // a part of the message
};

TEST_F(SelectorTest, RejectsMalformedSelectors) {
    const BadCase cases[] = {
        {"Widget", false, "unknown component type \"Widget\""},
        {"Room", false, "object names go in double quotes"},
        {"Gadget[nothing=1]", false, "Gadget has no field \"nothing\""},
        {"Gadget[label]", false, "expected Type[field=value]"},
        {"Gadget[label=]", false, "no value after ="},
        {"Gadget[count=1.5x]", false, "malformed value"},
        {"Gadget[label=a]x", false, "expected Type[field=value]"},
        {"#", false, "needs a tag"},
        {"Level 4", false, "bad selector"},
        {"A//B", true, "empty name"},
        {"/A", true, "empty name"},
        {"[0]/A", true, "must start with an object name"},
        {"A/[x]", true, "bad child index"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(roomy::Selector::Parse(c.text, c.quoted, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

TEST_F(SelectorTest, FirstActiveComponentSkipsInactiveObjectsAndDisabledComponents) {
    engine::Component* first = roomy::FirstActiveComponent(*world, "Gadget");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Path(), "Panel/Gadget A");  // Gadget B is inactive
    first->SetEnabled(false);
    EXPECT_EQ(roomy::FirstActiveComponent(*world, "Gadget"), nullptr);
    engine::GameObject::Find("Panel")->transform().GetChild(0).gameObject().SetActive(true);
    ASSERT_NE(roomy::FirstActiveComponent(*world, "Gadget"), nullptr);
    EXPECT_EQ(roomy::FirstActiveComponent(*world, "Gadget")->gameObject().Path(), "Panel/Gadget B");
}

}  // namespace
}  // namespace roomy_test
