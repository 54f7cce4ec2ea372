// --check-content over a small content folder: every scene of the build list
// and every prefab is read, and each broken one is one line naming file, object and field.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ContentCheck.h"
#include "engine/core/detail/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/render/PngEncoder.h"
#include "tests/engine/platform/ScratchDir.h"
#include "tests/engine/render/StoolModel.h"
#include "tests/support/ScopedApplicationSettings.h"
#include "tests/support/ScopedEnv.h"

namespace roomy_test {
namespace {

using test_files::ScratchDir;
using test_files::WriteBytes;

class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Only these two folders are made for every test; a test that needs timelines, models or
        // sprites creates that folder itself before writing into it.
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
    }
    // Echo is switched on whatever it was before SetUp, so a test that follows starts with it on.
    void TearDown() override { engine::Log::SetEcho(true); }

    // Returns the check's status and replaces output with its report. The tests below pin three
    // values: 0 for no problems, 1 when at least one was found, 2 when there is no build list to
    // start from.
    int Check() {
        std::ostringstream out;
        const int status = roomy::CheckContent(dir.path(), out);
        output = out.str();
        return status;
    }

    ScopedApplicationSettings application;  // the check's host sets a data path of its own
    ScratchDir dir;
    std::string output;
};

// The buddy "a" in the scene resolves to object A. The same id in the prefab has no owner within
// Tile.json and must still pass.
TEST_F(ContentCheckTest, SoundContentPasses) {
    WriteBytes(dir / "build.json", R"({"scenes": ["Menu"]})");
    WriteBytes(dir / "scenes/Menu.json", R"({"objects": [{"id": "a", "name": "A"},
        {"name": "B", "components": [{"type": "Gadget", "buddy": "a"}]}, {"prefab": "Tile", "name": "T"}]})");
    // Ids a prefab leaves to its scene are no problem of the prefab's.
    WriteBytes(dir / "prefabs/Tile.json", R"({"name": "Tile", "components": [{"type": "Gadget", "buddy": "a"}]})");
    EXPECT_EQ(Check(), 0) << output;
    // The two files are Menu.json and Tile.json; the build list itself is not counted.
    EXPECT_EQ(output, "check-content: 2 files read, 0 problems\n");
}

// Two sound files, Good and Ok, stand among the broken ones to show that they add no line and do
// not stop the check.
TEST_F(ContentCheckTest, EveryBrokenFileIsOneLineWithFileObjectAndField) {
    WriteBytes(dir / "build.json", R"({"scenes": ["Good", "Dangling", "Missing", "WrongType"]})");
    WriteBytes(dir / "scenes/Good.json", R"({"objects": [{"name": "A"}]})");
    WriteBytes(
        dir / "scenes/Dangling.json",
        R"({"objects": [{"name": "P", "children": [{"name": "C", "components": [{"type": "Gadget", "buddy": "ghost"}]}]}]})");
    WriteBytes(dir / "scenes/WrongType.json",
               R"({"objects": [{"name": "W", "components": [{"type": "Gadget", "count": "many"}]}]})");
    WriteBytes(dir / "prefabs/Ok.json", R"({"name": "Ok"})");
    WriteBytes(dir / "prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");

    // Comparing the whole report also fixes its order: scenes as the build list names them, then
    // prefabs. Missing.json counts as read although it cannot be opened, so four scenes and two
    // prefabs make 6 files. Bad.json is reported by component index, as its type "Nope" is
    // unknown, while the others are named by type and field.
    EXPECT_EQ(Check(), 1);
    const std::string scenes = (dir / "scenes").string();
    const std::string expected = "Scene file \"" + scenes +
                                 "/Dangling.json\", object \"P/C\", field \"Gadget.buddy\": reference to unknown "
                                 "object id \"ghost\"\n"
                                 "Scene file \"" +
                                 scenes +
                                 "/Missing.json\": cannot open the file\n"
                                 "Scene file \"" +
                                 scenes +
                                 "/WrongType.json\", object \"W\", field \"Gadget.count\": expected an integer, "
                                 "got \"many\"\n"
                                 "Scene file \"" +
                                 (dir / "prefabs").string() +
                                 "/Bad.json\", object \"Bad\", field \"components[0]\": unknown "
                                 "component type \"Nope\"\n"
                                 "check-content: 6 files read, 4 problems\n";
    EXPECT_EQ(output, expected);
}

// A float holds 1e30, but no screen does: the check names the rectangle before a layout meets it.
TEST_F(ContentCheckTest, AUiRectangleBeyondAnyScreenIsNamed) {
    WriteBytes(dir / "build.json", R"({"scenes": ["Menu"]})");
    WriteBytes(dir / "scenes/Menu.json", R"({"objects": [{"prefab": "Card"}]})");
    WriteBytes(dir / "prefabs/Card.json", R"({"name": "Card", "children": [{"name": "Title",
        "components": [{"type": "RectTransform", "sizeDelta": [1e30, 30]}]}]})");
    // One side beyond the limit is enough: the height of 30 is fine, the width of 1e30 is not. The
    // object path starts at the prefab's root, Card, so this line comes from reading the prefab
    // file itself and not from the scene that places it.
    EXPECT_EQ(Check(), 1);
    EXPECT_NE(output.find("/Card.json\", object \"Card/Title\", field \"RectTransform.sizeDelta\": [1e+30, 30] is "
                          "beyond 100000 reference pixels either way\n"),
              std::string::npos)
        << output;
}

// The file parses and each value has the right type, so only a rule of the component itself can
// fail: the Bag object has no tag. The report also pins the singular "1 file" and "1 problem".
TEST_F(ContentCheckTest, ASceneThatReadsIsHeldToWhatItsComponentsAssume) {
    WriteBytes(dir / "build.json", R"({"scenes": ["Room"]})");
    WriteBytes(dir / "scenes/Room.json", R"({"objects": [{"name": "Bag", "components": [{"type": "PickableBag"}]}]})");
    EXPECT_EQ(Check(), 1);
    EXPECT_EQ(output, "Scene file \"" + (dir / "scenes").string() +
                          "/Room.json\", object \"Bag\", field \"tag\": a PickableBag must be tagged "
                          "\"PickableBag\" to be aimed at\ncheck-content: 1 file read, 1 problem\n");
}

TEST_F(ContentCheckTest, ATimelineThatCannotPlayIsAProblemOfItsDirector) {
    WriteBytes(dir / "build.json", R"({"scenes": ["Shot"]})");
    std::filesystem::create_directories(dir / "timelines");
    WriteBytes(
        dir / "timelines/Door.json",
        R"({"duration": 1, "tracks": [{"kind": "activation", "target": "Door", "clips": [{"start": 0, "end": 1}]}]})");
    // 1e308 still fits a double, so it is the range check on the duration that must refuse it, not
    // the number parser.
    WriteBytes(dir / "timelines/Forever.json", R"({"duration": 1e308, "tracks": []})");
    WriteBytes(dir / "scenes/Shot.json", R"({"objects": [
        {"name": "Unbound", "components": [{"type": "PlayableDirector", "playableAsset": "timelines/Door.json",
          "bindings": [{"name": "Window"}]}]},
        {"name": "Missing", "components": [{"type": "PlayableDirector", "playableAsset": "timelines/Gone.json"}]},
        {"name": "Endless", "components": [{"type": "PlayableDirector", "playableAsset": "timelines/Forever.json"}]},
        {"name": "Empty", "components": [{"type": "PlayableDirector"}]}]})");
    // Four directors give five problems, because Unbound has two: its binding "Window" has no
    // target object, and the track's target "Door" has no binding. The timelines are reported
    // under the scene and director that use them and are not counted as files, which leaves 1 file
    // read.
    EXPECT_EQ(Check(), 1);
    const std::string scene = "Scene file \"" + (dir / "scenes").string() + "/Shot.json\", object ";
    EXPECT_EQ(output, scene +
                          "\"Unbound\", field \"PlayableDirector.bindings[0].target\": binding \"Window\" names no "
                          "object\n" +
                          scene +
                          "\"Unbound\", field \"PlayableDirector.bindings\": track 0 of \"timelines/Door.json\" "
                          "targets \"Door\", which no binding names\n" +
                          scene +
                          "\"Missing\", field \"PlayableDirector.playableAsset\": Timeline \"timelines/Gone.json\": "
                          "cannot open the file\n" +
                          scene +
                          "\"Endless\", field \"PlayableDirector.playableAsset\": Timeline "
                          "\"timelines/Forever.json\": \"duration\" must be within -1e6 to 1e6\n" +
                          scene + "\"Empty\", field \"PlayableDirector.playableAsset\": no timeline to play\n" +
                          "check-content: 1 file read, 5 problems\n");
}

TEST_F(ContentCheckTest, EverySettingIsHeldToTheTypeAndRangeTheGameTakes) {
    WriteBytes(dir / "build.json", R"({"scenes": []})");
    // An empty file that is not JSON; the total of 1 file read below shows that it is not taken
    // for a scene.
    WriteBytes(dir / "scenes/.keep", "");
    // Valid values sit beside the bad ones: loadFrames 30 and the "ready" of IronSource must draw
    // no line. The misspelt "endpont" is there to be reported as unknown instead of being ignored.
    WriteBytes(dir / "settings.json", R"({
        "ads": {"loadFrames": 30, "videoSeconds": 1e308, "networks": {"IronSource": "ready", "AppLovin": "full"}},
        "addIds": {"Appkey": 7},
        "analytics": {"endpoint": "ftp://x", "optOut": "no", "timeoutMs": -5, "endpont": ""},
        "sound": {}})");
    EXPECT_EQ(Check(), 1);
    const std::string at = "Settings file \"" + (dir / "settings.json").string() + "\"";
    // The settings problems follow the alphabetical order of section and key, not that of the
    // file, so addIds comes before ads although it is written after it. The unknown section comes
    // last. With the empty build list that makes 9 problems, and settings.json is the 1 file read.
    const std::string expected = "Build list \"" + (dir / "build.json").string() + "\": names no scene to start on\n" +
                                 at + ", \"addIds/Appkey\": must be a string, got 7\n" + at +
                                 ", \"ads/networks\": \"AppLovin\" must be \"ready\", \"empty\" or \"fail\", got "
                                 "{\"AppLovin\":\"full\",\"IronSource\":\"ready\"}\n" +
                                 at + ", \"ads/videoSeconds\": must be a number from 0.1 to 600.0, got 1e+308\n" + at +
                                 ", \"analytics/endpoint\": must be empty or an http:// or https:// address, got "
                                 "\"ftp://x\"\n" +
                                 at + ", \"analytics/endpont\": unknown setting\n" + at +
                                 ", \"analytics/optOut\": must be true or false, got \"no\"\n" + at +
                                 ", \"analytics/timeoutMs\": must be a whole number from 1 to 600000, got -5\n" + at +
                                 ": unknown section \"sound\"\ncheck-content: 1 file read, 9 problems\n";
    EXPECT_EQ(output, expected);
}

// A build list that can be read but is empty is a problem found, status 1, unlike the list that
// cannot be opened in the next test. Without settings.json, scenes or prefabs the count of files
// is 0.
TEST_F(ContentCheckTest, ABuildListWithoutScenesIsAProblem) {
    WriteBytes(dir / "build.json", R"({"scenes": []})");
    EXPECT_EQ(Check(), 1);
    EXPECT_EQ(output, "Build list \"" + (dir / "build.json").string() +
                          "\": names no scene to start on\ncheck-content: 0 files read, 1 problem\n");
}

TEST_F(ContentCheckTest, AFolderWithoutABuildListCannotBeChecked) {
    // SetUp writes no build.json, so the check has nothing that tells it which scenes to read.
    EXPECT_EQ(Check(), 2);
    EXPECT_NE(output.find("cannot open build list"), std::string::npos) << output;
}

// Whatever sits where a content file should be, the check names it and ends,
// and leaves no scratch folder behind.
TEST_F(ContentCheckTest, WhatIsNoRegularFileIsNamedAndNeitherBlocksNorFloods) {
    WriteBytes(dir / "build.json", R"({"scenes": ["Fifo", "Zero", "Huge"]})");
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here, so a
    // check that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "scenes/Fifo.json").c_str(), 0644), 0);
    // The link leads to a device that yields bytes without end; the check has to judge what the
    // link points to before reading.
    std::filesystem::create_symlink("/dev/zero", dir / "scenes/Zero.json");
    WriteBytes(dir / "scenes/Huge.json", "{}");
    // One byte over the limit is the smallest size that must be refused: 67108864 + 1 gives the
    // 67108865 in the message below.
    std::filesystem::resize_file(dir / "scenes/Huge.json", engine::kMaxContentFileBytes + 1);  // sparse
    // The link names itself, so following it can never reach a file and the open fails.
    std::filesystem::create_symlink("Loop.json", dir / "prefabs/Loop.json");
    // A temporary folder of this test's own, so the check's scratch folder is the only one made there.
    std::filesystem::create_directories(dir / "tmp");
    // TMPDIR decides where temporary folders go on POSIX systems. It is set after dir was made, so
    // the fixture's own folder lies elsewhere and cannot upset the emptiness test at the end.
    const ScopedEnv tmp("TMPDIR", (dir / "tmp").string());

    EXPECT_EQ(Check(), 1);
    const std::string scenes = (dir / "scenes").string();
    EXPECT_NE(output.find(scenes + "/Fifo.json\": is not a regular file"), std::string::npos) << output;
    EXPECT_NE(output.find(scenes + "/Zero.json\": is not a regular file"), std::string::npos) << output;
    EXPECT_NE(output.find(scenes + "/Huge.json\": is 67108865 bytes"), std::string::npos) << output;
    EXPECT_NE(output.find((dir / "prefabs").string() + "/Loop.json\": cannot open the file"), std::string::npos)
        << output;
    // Three scenes and one prefab; a file that is refused still counts as read.
    EXPECT_NE(output.find("4 files read, 4 problems"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "the scratch folder was left behind";
}

// Models are read whole even where no scene names them, and a scene naming a node a model
// does not have is held to it like any bad value.
TEST_F(ContentCheckTest, BrokenModelsAndMissingNodesAreProblems) {
    // The subfolder shows that models are looked for below the top folder as well.
    std::filesystem::create_directories(dir / "models/kitchen");
    const std::string stool = Stool().Bytes();
    WriteBytes(dir / "models/stool.glb", stool);
    // Half of a valid model keeps a proper beginning, so the damage shows only when the file is
    // read further.
    WriteBytes(dir / "models/kitchen/cut.glb", stool.substr(0, stool.size() / 2));
    ASSERT_EQ(::mkfifo((dir / "models/pipe.glb").c_str(), 0644), 0);  // read, it would block
    WriteBytes(dir / "build.json", R"({"scenes": ["Room"]})");
    // Both objects use the same sound model, but only the node Legs exists in it. Stool must
    // therefore pass while Back is reported against the scene, not against the model file.
    WriteBytes(dir / "scenes/Room.json", R"({"objects": [
        {"name": "Stool", "components": [{"type": "MeshFilter", "mesh": "models/stool.glb#Legs"}]},
        {"name": "Back", "components": [{"type": "MeshFilter", "mesh": "models/stool.glb#Back"}]}]})");

    EXPECT_EQ(Check(), 1);
    const std::string expected = "Scene file \"" + (dir / "scenes").string() +
                                 "/Room.json\", object \"Back\", field \"MeshFilter.mesh\": mesh "
                                 "\"models/stool.glb#Back\" cannot be read: no node is named \"Back\"\n"
                                 "Model file \"" +
                                 (dir / "models/kitchen/cut.glb").string() + "\": cannot be read: ";
    // Only the start of the report is compared, because the reason given for cut.glb is left open.
    // That still fixes the order: the scene's problem first, then the models.
    EXPECT_EQ(output.substr(0, expected.size()), expected) << output;
    EXPECT_NE(output.find("Model file \"" + (dir / "models/pipe.glb").string() +
                          "\": cannot be read: is not a regular file\n"),
              std::string::npos)
        << output;
    // The files are Room.json and three models. The line break at the front makes sure the total
    // starts a line of its own.
    EXPECT_NE(output.find("\ncheck-content: 4 files read, 3 problems\n"), std::string::npos) << output;
}

// A picture no scene names yet is read too, so a damaged one is found before a scene uses it.
TEST_F(ContentCheckTest, EveryPictureIsReadAndABrokenOneIsNamed) {
    std::filesystem::create_directories(dir / "sprites");
    ASSERT_TRUE(engine::WritePngFile(engine::Image(4, 4, engine::Image::Format::RGBA32), dir / "sprites/good.png"));
    ASSERT_TRUE(engine::WritePngFile(engine::Image(4, 4, engine::Image::Format::RGBA32), dir / "sprites/cut.png"));
    // The PNG signature takes 8 bytes and the header chunk 25, together 33. The 7 bytes left are
    // too few even for the length and type of the next chunk, so the size of the picture can be
    // read but no pixels.
    std::filesystem::resize_file(dir / "sprites/cut.png", 40);  // the header, then nothing
    WriteBytes(dir / "build.json", R"({"scenes": ["Menu"]})");
    // The scene names neither picture, so both can be found only by going through the sprites
    // folder.
    WriteBytes(dir / "scenes/Menu.json", R"({"objects": [{"name": "A"}]})");

    EXPECT_EQ(Check(), 1);
    const std::string expected = "Picture file \"" + (dir / "sprites/cut.png").string() + "\": Sprite \"" +
                                 (dir / "sprites/cut.png").string() + "\" cannot be read: ";
    EXPECT_EQ(output.substr(0, expected.size()), expected) << output;
    // Menu.json, good.png and cut.png make the 3 files; the sound picture adds to the count but
    // not to the problems.
    EXPECT_NE(output.find("\ncheck-content: 3 files read, 1 problem\n"), std::string::npos) << output;
}

}  // namespace
}  // namespace roomy_test
