// The content checks of the challenge, the menu and the tutorial on one small
// scene that holds a piece of each (the decor and trash rules have fixture rooms
// of their own beside their tests), and the fonts the labels name: the sound
// scene passes, and each broken copy (one fault each) is reported on the right
// object and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/core/detail/SceneFile.h"
#include "engine/ui/FontCache.h"
#include "game/checks/ContentChecks.h"
#include "tests/game/checks/ContentProblems.h"
#include "tests/support/ScopedScreenSize.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {
namespace {

using nlohmann::json;

// Each fault below edits a fresh copy of this scene, so it must stay free of problems itself. It
// has no levelSettings and no bottle sprites, and the manager has no id; faults that need levels
// or a stage add those themselves. One object serves as all four viewpoints, as their number is
// what the tutorial fault changes.
const char* const kSoundScene = R"({"objects": [
  {"id": "view", "name": "View", "position": [0, 0, 12]},
  {"id": "t0", "name": "Tick 0", "children": [{"name": "Done"}], "components": [{"type": "Image"}]},
  {"id": "t1", "name": "Tick 1", "children": [{"name": "Done"}], "components": [{"type": "Image"}]},
  {"id": "t2", "name": "Tick 2", "children": [{"name": "Done"}], "components": [{"type": "Image"}]},
  {"name": "Challenge", "components": [{"type": "ChallengeGameManager", "ticksUI": ["t0", "t1", "t2"]}]},
  {"id": "tiles", "name": "Tiles", "children": [{"name": "Tile 0", "children": [{"name": "Lock"}]}]},
  {"name": "Select", "components": [{"type": "LevelLockUnlock", "levelContainer": "tiles"}]},
  {"name": "Tutorial", "components": [{"type": "TutorialSwitchCam",
    "transforms": {"transformsGO": ["view", "view", "view", "view"]}}]}
]})";

// Returns a reference into `scene`, so assigning through it changes the scene. It takes the last
// component, which is the wanted one only while the object has a single component or nothing has
// been appended after it.
json& Component(json& scene, const std::string& object) { return Named(scene, object)["components"].back(); }

TEST(ContentChecksTest, TheSoundSceneHasNoProblem) {
    const auto problems = ProblemsOf(json::parse(kSoundScene));
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

using Fault = PlantedFault;

class BrokenSceneTest : public ::testing::TestWithParam<Fault> {};

TEST_P(BrokenSceneTest, IsReportedOnItsObjectAndField) {
    // Parsed anew for each parameter, so one fault cannot carry over into the next.
    json scene = json::parse(kSoundScene);
    GetParam().breakIt(scene);
    const auto problems = ProblemsOf(scene);
    EXPECT_TRUE(Reports(problems, GetParam())) << Listed(problems);
}

// Each entry gives the test's name, the edit that breaks the scene, then the object path, field
// and message expected in the report.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenSceneTest,
    ::testing::Values(
        Fault{"AChallengeLevelWithoutSprites",
              [](json& s) {
                  // The sound scene has no bottleSprites, so even index 0 is out of range.
                  Component(s, "Challenge")["levelSettings"] = {{{"noOfChallenges", 2}, {"levelBottle", 0}}};
              },
              "Challenge", "ChallengeGameManager.levelSettings[0].levelBottle",
              "0 is not an index into the 0 of bottleSprites"},
        Fault{"FourChallenges",
              [](json& s) {
                  // One more than the largest number allowed, and one more than the three ticks
                  // there are to show them.
                  Component(s, "Challenge")["levelSettings"] = {{{"noOfChallenges", 4}}};
              },
              "Challenge", "ChallengeGameManager.levelSettings[0].noOfChallenges", "4 is not 1 to 3"},
        Fault{"AStageShortOfLevels",
              [](json& s) {
                  // The stage finds its manager by id, which the sound scene does not give it.
                  Named(s, "Challenge")["id"] = "challenge";
                  // Two levels against the single entry in the stage's `levels` make the counts
                  // differ.
                  Component(s, "Challenge")["levelSettings"] = {{{"noOfChallenges", 1}}, {{"noOfChallenges", 1}}};
                  s["objects"].push_back(json::parse(R"({"name": "Stage", "components": [{"type": "ChallengeStage",
                    "manager": "challenge", "levels": [{}], "bottleKinds": [{}]}]})"));
              },
              "Stage", "ChallengeStage.levels", "1 set-ups for the 2 levels"},
        Fault{"ALevelWithoutItsBottleKind",
              [](json& s) {
                  Named(s, "Challenge")["id"] = "challenge";
                  // One level and one set-up agree in number, so only the bottle is at fault: the
                  // sole kind has index 0, and the level asks for 1.
                  Component(s, "Challenge")["levelSettings"] = {{{"noOfChallenges", 1}, {"levelBottle", 1}}};
                  s["objects"].push_back(json::parse(R"({"name": "Stage", "components": [{"type": "ChallengeStage",
                    "manager": "challenge", "levels": [{}], "bottleKinds": [{}]}]})"));
              },
              "Stage", "ChallengeStage.bottleKinds[0]", "levelBottle 1 is not an index into the 1 bottle kinds"},
        Fault{"ATickShort", [](json& s) { Component(s, "Challenge")["ticksUI"].erase(2); }, "Challenge",
              "ChallengeGameManager.ticksUI", "2 ticks for 3 places"},
        Fault{"ATickWithoutItsMark", [](json& s) { Named(s, "Tick 1").erase("children"); }, "Tick 1",
              "ChallengeGameManager.ticksUI[1]", "no child 0"},
        Fault{"ATickOverTheBalance",
              [](json& s) {
                  // On a canvas 1280 wide the box is centred at 1280 - 190 = 1090 and is 330 wide,
                  // so it starts at 1090 - 165 = 925. Tick 2, added below, is centred at 640 + 285
                  // = 925 and is 56 wide, so it spans 897 to 953 and reaches 28 px into the box.
                  // In height it lies wholly within the box, 26 to 82 px from the top against 22
                  // to 82.
                  s["objects"].push_back(json::parse(R"({"name": "Hud", "components": [{"type": "Canvas"}],
                    "children": [{"name": "CoinsBox", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                      "anchorMax": [1, 1], "anchoredPosition": [-190, -52], "sizeDelta": [330, 60]}],
                      "children": [{"id": "coins", "name": "CoinsText", "components": [{"type": "RectTransform"},
                        {"type": "Text"}]}]}]})"));
                  // The manager refers to the text, yet the report names the box around it, since
                  // that is what the tick covers.
                  Component(s, "Challenge")["coinsAmountText"] = "coins";
                  // 28 px past the box's left edge at 925.
                  Named(s, "Tick 2")["components"].push_back(json::parse(R"({"type": "RectTransform",
                    "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [285, -54], "sizeDelta": [56, 56]})"));
              },
              "Tick 2", "ChallengeGameManager.ticksUI[2]", "covers \"Hud/CoinsBox\" by 28 px"},
        Fault{"ALevelTileWithoutItsLock", [](json& s) { Named(s, "Tiles")["children"][0].erase("children"); },
              "Tiles/Tile 0", "LevelLockUnlock.levelContainer", "no child 0"},
        Fault{"MoreTilesThanLevels",
              [](json& s) {
                  // Tile 0 is already there, so eight more make nine. Each gets a lock, or the
                  // missing child would be a second fault.
                  for (int i = 1; i < 9; ++i) {
                      Named(s, "Tiles")["children"].push_back(
                          {{"name", "Tile " + std::to_string(i)}, {"children", json::array({{{"name", "Lock"}}})}});
                  }
              },
              "Tiles", "LevelLockUnlock.levelContainer", "9 tiles for 8 levels"},
        Fault{"ATutorialSwitchShort", [](json& s) { Component(s, "Tutorial")["transforms"]["transformsGO"].erase(3); },
              "Tutorial", "TutorialSwitchCam.transforms.transformsGO", "3 viewpoints; it switches through 4"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Labels over a copy of the shipped fonts, one of them taken away or spoilt.
struct FontFault {
    // Also the suffix of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* file;  // in fonts/; null: none
    bool spoilt;       // garbage in place of the file, rather than no file
    // The first label, in scene order, that needs the file.
    const char* objectPath;
    // The end of the message, after the quoted path of the file.
    const char* message;
    // Lets googletest print a failing parameter by name instead of as raw bytes.
    friend void PrintTo(const FontFault& c, std::ostream* os) { *os << c.name; }
};

// Every test gets its own copy of the fonts, so removing or overwriting one never touches the
// shipped files.
class FontCheckTest : public ::testing::TestWithParam<FontFault> {
protected:
    void SetUp() override {
        content = ScratchDirFor("roomy-fonts-");
        // Clears what an interrupted run may have left, so that a font spoilt then cannot linger.
        // The folder itself is made again because the copy creates only "fonts" inside it.
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content);
        std::filesystem::copy(std::filesystem::path(ROOMY_CONTENT_DIR) / "fonts", content / "fonts");
        engine::FontCache::Clear();  // faces are kept by path and size
    }
    void TearDown() override {
        // Faces loaded from this folder must not outlive it, or a later test using the same path
        // could be given a cached face for a file that is gone.
        engine::FontCache::Clear();
        std::filesystem::remove_all(content);
    }
    std::filesystem::path content;
};

TEST_P(FontCheckTest, NamesTheFileAndTheFirstLabelThatNeedsIt) {
    const FontFault& fault = GetParam();
    if (fault.file) {
        const std::filesystem::path file = content / "fonts" / fault.file;
        std::filesystem::remove(file);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the check reads it.
        if (fault.spoilt) std::ofstream(file) << "not a font";
    }
    engine::World world;
    // Has to come before ProblemsIn, which is handed only the scene, not the folder.
    world.SetContentDir(content);
    // Title asks for the "display" font while Body and Note name none and share the default, so a
    // fault in the default's file concerns two labels and one in the fallback all three.
    const auto problems = ProblemsIn(json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Hi", "fontSize": 40,
          "font": "display"}]},
        {"name": "Body", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Hello", "fontSize": 24}]},
        {"name": "Note", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Bye", "fontSize": 24}]}]}]})"));
    if (!fault.file) {
        EXPECT_TRUE(problems.empty()) << Listed(problems);
        return;
    }
    const std::string said = "the font file \"" + (content / "fonts" / fault.file).string() + "\" " + fault.message;
    // The fault lies on disk rather than in the scene, so there is no edit to give.
    const PlantedFault expected{fault.name, nullptr, fault.objectPath, "Text.font", said.c_str()};
    EXPECT_TRUE(Reports(problems, expected)) << Listed(problems);
    // Labels that share a bad file must be folded into one problem, not reported one by one.
    EXPECT_EQ(problems.size(), 1u) << Listed(problems);
}

// The count in a message leaves out the label it is reported on. Without the body font, Body is
// named and Note is the 1 more; without the fallback, Title is named and Body and Note are the 2
// more. Title alone uses its font, so that message has no count.
INSTANTIATE_TEST_SUITE_P(Fonts, FontCheckTest,
                         ::testing::Values(FontFault{"AllThere", nullptr, false, "", ""},
                                           FontFault{"TheBodyFontMissing", "Lato-Regular.ttf", false, "Canvas/Body",
                                                     "is missing (and 1 more label here needs it)"},
                                           FontFault{"TheTitleFontSpoilt", "Comfortaa-Bold.ttf", true, "Canvas/Title",
                                                     "cannot be read"},
                                           FontFault{"TheFallbackMissing", "DejaVuSans.ttf", false, "Canvas/Title",
                                                     "is missing (and 2 more labels here need it)"}),
                         [](const ::testing::TestParamInfo<FontFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
