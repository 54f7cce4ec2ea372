// Labels held to 12 px at the smallest window and 4.5:1 against their panel:
// one small canvas, each fault on its own, and the colour measures themselves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/detail/SceneFile.h"
#include "engine/core/World.h"
#include "game/checks/ContentChecks.h"
#include "game/checks/TextLegibility.h"
#include "tests/game/checks/ContentProblems.h"
#include "tests/support/ScopedScreenSize.h"

namespace roomy_test {
namespace {

using nlohmann::json;

// A dark card with a white label, a light card under a see-through tint, a
// title over the 3D view with no panel at all, and an empty label, which draws nothing.
const char* const kCanvas = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Card", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0.176, 0.188, 0.278, 1]}],
     "children": [
       {"name": "Label", "components": [{"type": "RectTransform"},
         {"type": "Text", "text": "Items left", "fontSize": 15, "color": [1, 1, 1, 1]}]}]},
    {"name": "Light", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0.988, 0.969, 0.937, 1]}],
     "children": [
       {"name": "Tint", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 0, 0.1]}],
        "children": [
          {"name": "Caption", "components": [{"type": "RectTransform"},
            {"type": "Text", "text": "Level", "fontSize": 24, "color": [0.176, 0.188, 0.278, 1]}]}]}]},
    {"name": "Title", "components": [{"type": "RectTransform"},
      {"type": "Text", "text": "Living Room", "fontSize": 40, "color": [1, 1, 1, 1]}]},
    {"name": "Icon Button", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 1]}],
     "children": [
       {"name": "Label", "components": [{"type": "RectTransform"},
         {"type": "Text", "text": " ", "fontSize": 8, "color": [0.176, 0.188, 0.278, 1]}]}]}
  ]}
]})";

json& Text(json& scene, const std::string& path) {
    json* at = &scene["objects"][0];
    std::size_t from = 0;
    while (from < path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        json* next = nullptr;
        for (json& child : (*at)["children"]) {
            if (child["name"] == name) next = &child;
        }
        if (!next) throw std::out_of_range(path);
        at = next;
        from = slash + 1;
    }
    return (*at)["components"].back();
}

TEST(TextLegibilityTest, LegibleLabelsHaveNoProblem) {
    const auto problems = ProblemsOf(json::parse(kCanvas));
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

using Fault = PlantedFault;

class IllegibleTextTest : public ::testing::TestWithParam<Fault> {};

TEST_P(IllegibleTextTest, IsReportedOnTheLabel) {
    json scene = json::parse(kCanvas);
    GetParam().breakIt(scene);
    const auto problems = ProblemsOf(scene);
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].objectPath, GetParam().objectPath);
    EXPECT_EQ(problems[0].field, GetParam().field);
    EXPECT_NE(problems[0].message.find(GetParam().message), std::string::npos) << problems[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, IllegibleTextTest,
    ::testing::Values(
        // 14 reference px at the 1024 x 576 window's 0.8 scale.
        Fault{"SmallAtTheSmallestWindow", [](json& s) { Text(s, "Card/Label")["fontSize"] = 14; }, "Canvas/Card/Label",
              "Text.fontSize", "text is 11.2 px at the smallest window (1024x576); at least 12"},
        // A canvas laid out for a bigger screen shrinks more: 15 at 1024/1920 is 8 px.
        Fault{"SmallOnABigReferenceCanvas",
              [](json& s) {
                  s["objects"][0]["components"][0]["referenceResolution"] = {1920, 1080};
              },
              "Canvas/Card/Label", "Text.fontSize", "text is 8.0 px"},
        // The old coral with white: about 3:1.
        Fault{"WhiteOnCoral",
              [](json& s) {
                  s["objects"][0]["children"][0]["components"][1]["color"] = {0.878, 0.478, 0.373, 1};
              },
              "Canvas/Card/Label", "Text.color", "text contrast 3.0:1 against its panel \"Canvas/Card\""},
        Fault{"HalfSeeThroughInk",
              [](json& s) {
                  Text(s, "Card/Label")["color"] = {1, 1, 1, 0.35};
              },
              "Canvas/Card/Label", "Text.color", "against its panel \"Canvas/Card\""},
        // The tint alone is nearly clear: what shows is the light card under it, and grey ink on it fails.
        Fault{"ThroughASeeThroughPanelToTheOneBelow",
              [](json& s) {
                  Text(s, "Light/Tint/Caption")["color"] = {0.6, 0.6, 0.6, 1};
              },
              "Canvas/Light/Tint/Caption", "Text.color", "against its panel \"Canvas/Light/Tint\""},
        // Over the 3D view only an outline vouches for a label, and a light one does not.
        Fault{"AnEmptyLabelGivenWords", [](json& s) { Text(s, "Icon Button/Label")["text"] = "On"; },
              "Canvas/Icon Button/Label", "Text.fontSize", "text is 6.4 px"},
        Fault{"ALightOutline",
              [](json& s) {
                  Text(s, "Title")["outlineWidth"] = 2;
                  Text(s, "Title")["outlineColor"] = {0.9, 0.9, 0.9, 1};
              },
              "Canvas/Title", "Text.color", "against its outline"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(TextLegibilityTest, ADarkOutlineMakesATitleReadableOverAnything) {
    json scene = json::parse(kCanvas);
    // On the light card the white title alone would fail; its rim carries it.
    json title = scene["objects"][0]["children"][2];
    scene["objects"][0]["children"].erase(2);
    title["components"][1]["outlineWidth"] = 2;
    title["components"][1]["outlineColor"] = {0.176, 0.188, 0.278, 1};
    scene["objects"][0]["children"][1]["children"].push_back(title);
    EXPECT_TRUE(ProblemsOf(scene).empty()) << Listed(ProblemsOf(scene));
    scene["objects"][0]["children"][1]["children"][1]["components"][1]["outlineWidth"] = 0;
    EXPECT_EQ(ProblemsOf(scene).size(), 1u);
}

TEST(TextLegibilityTest, ALabelSwitchedOffItselfIsNotJudgedButOneInAHiddenPanelIs) {
    json scene = json::parse(kCanvas);
    json& label = scene["objects"][0]["children"][0]["children"][0];
    label["components"][1]["fontSize"] = 8;
    label["active"] = false;
    EXPECT_TRUE(ProblemsOf(scene).empty()) << Listed(ProblemsOf(scene));
    label.erase("active");
    scene["objects"][0]["children"][0]["active"] = false;  // its card starts hidden
    EXPECT_EQ(ProblemsOf(scene).size(), 1u);
}

TEST(TextLegibilityTest, ContrastFollowsWcag) {
    EXPECT_NEAR(game::ContrastRatio({0, 0, 0}, {1, 1, 1}), 21.0f, 1e-3f);
    EXPECT_NEAR(game::ContrastRatio({1, 1, 1}, {0, 0, 0}), 21.0f, 1e-3f);
    EXPECT_NEAR(game::ContrastRatio({0.3f, 0.6f, 0.2f}, {0.3f, 0.6f, 0.2f}), 1.0f, 1e-6f);
    // #777777 on white is the classic 4.48:1 that just fails.
    EXPECT_NEAR(game::ContrastRatio({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f}, {1, 1, 1}), 4.48f, 0.01f);
}

TEST(TextLegibilityTest, ASpritesColourIsTheMeanOfItsOpaquePixels) {
    engine::Image image(2, 2, engine::Image::Format::RGBA32);
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(1, 0, {0, 0, 255, 255});
    image.SetPixel(0, 1, {0, 255, 0, 40});  // a shadow's edge: not the face
    image.SetPixel(1, 1, {0, 0, 0, 0});
    const glm::vec4 mean = game::MeanOpaqueColour(image);
    EXPECT_NEAR(mean.r, 0.5f, 1e-6f);
    EXPECT_NEAR(mean.g, 0.0f, 1e-6f);
    EXPECT_NEAR(mean.b, 0.5f, 1e-6f);
    EXPECT_EQ(game::MeanOpaqueColour(engine::Image(1, 1, engine::Image::Format::RGBA32)).a, 1.0f);
}

}  // namespace
}  // namespace roomy_test
