// Scene loading: by name and index, asynchronously, reloads, survivors, prefabs,
// scene events, and every kind of content error leaving the game where it was.
#include <gtest/gtest.h>

#include "../core/TestWorld.h"
#include "engine/scene/SceneManager.h"

namespace roomy_test {
namespace {

// Each test writes JSON scenes and prefabs into the world's content folder, loads one through
// world->LoadScene or SceneManager::LoadSceneAsync, and then looks at the live objects, the
// Journal of Probe callbacks or the last log line. Files must be written before the load that
// reads them. The two parameterized suites share one pattern: load "Good", move logStart up, ask
// for a broken scene, then expect the load to fail, a single logged error and "Good" still active.
// The text builders in the middle make scenes too deep or too long to write out by hand.
const char* kMenu = R"({"objects": [
  {"id": "menu", "name": "Menu", "components": [{"type": "Probe", "label": "menu", "counter": 3, "speed": 1.5,
    "numbers": [1, 2, 3], "target": "title",
    "onPing": [{"target": "title", "component": "Probe", "method": "Add", "arg": 10},
               {"target": "title", "component": "Probe", "method": "Ping"}]}]},
  {"id": "title", "name": "Title", "components": [{"type": "Probe", "label": "title"}]}
]})";
// The object sets no counter, so a freshly loaded Probe reads 0; the reload test depends on that.
// The error tests also use this text as the "Good" scene that has to stay active.
const char* kLevel = R"({"objects": [{"name": "Level", "components": [{"type": "Probe", "label": "level"}]}]})";

class SceneLoadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The async test compares the whole Journal with an exact list, so one extra entry from a
        // physics step would fail it.
        NoPhysicsSteps();
        // The order of this list gives the build indices: Menu is 0 and Level is 1. Tests that
        // load by index or read buildIndex rely on it.
        WriteScenes({{"Menu", kMenu}, {"Level", kLevel}});
    }
};

TEST_F(SceneLoadTest, FieldsReferencesAndEventsComeFromTheFile) {
    ASSERT_TRUE(world->LoadScene("Menu"));
    auto* menu = engine::GameObject::Find("Menu")->GetComponent<Probe>();
    auto* title = engine::GameObject::Find("Title")->GetComponent<Probe>();
    EXPECT_EQ(menu->counter, 3);
    EXPECT_FLOAT_EQ(menu->speed, 1.5f);
    EXPECT_EQ(menu->numbers, (std::vector<int>{1, 2, 3}));
    // "title" is the second entry in the file, so this reference points forward to an object that
    // comes after the one holding it.
    EXPECT_EQ(menu->target.get(), &title->gameObject());
    // Title has no counter in the file and starts at 0. Raise runs both onPing entries: Add with
    // its arg makes it 10, and Ping brings it to 11.
    menu->Raise();
    EXPECT_EQ(title->counter, 11);  // Add 10, then Ping, in file order
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneLoadTest, AnAsyncLoadCompletesAtTheLoadPointOfTheFrame) {
    ASSERT_TRUE(world->LoadScene("Menu"));
    // Lets Menu's first frame pass, so that its Start calls are over and cannot appear in the
    // Journal compared below.
    Frames(1);
    auto op = engine::SceneManager::LoadSceneAsync("Level");
    // The call only queues the load. Until the next frame runs, Menu stays active and its objects
    // stay alive.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Menu");
    // Cleared after the request and just before the frame, so the Journal holds what that one
    // frame did and nothing else.
    Journal().clear();
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level");
    // The old scene went down after this frame's updates; the new one woke, and starts next frame.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"menu.Update", "title.Update", "menu.LateUpdate", "title.LateUpdate",
                                        "menu.OnDisable", "title.OnDisable", "menu.OnDestroy", "title.OnDestroy",
                                        "level.Awake", "level.OnEnable"}));
    Journal().clear();
    Frames(1);
    // Only the first entry matters here: Start has to come ahead of the new scene's first Update.
    EXPECT_EQ(Journal().front(), "level.Start");
}

TEST_F(SceneLoadTest, ReloadByBuildIndexGivesAFreshCopy) {
    ASSERT_TRUE(world->LoadScene("Level"));
    Frames(1);
    // 99 is in no scene file, so a load that kept or reused the old object would show it below.
    engine::GameObject::Find("Level")->GetComponent<Probe>()->counter = 99;
    // The returned operation is not needed, because the frame that follows carries out the load.
    // The index is Level's own, so the scene replaces itself.
    engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveScene().buildIndex);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level");
    // The object is looked up again because the reload destroyed the earlier one; a pointer kept
    // from before the frame would dangle.
    EXPECT_EQ(engine::GameObject::Find("Level")->GetComponent<Probe>()->counter, 0);
}

TEST_F(SceneLoadTest, SurvivorsKeepTheirStateAcrossLoads) {
    ASSERT_TRUE(world->LoadScene("Menu"));
    engine::GameObject* keeper = engine::GameObject::Find("Title");
    engine::DontDestroyOnLoad(keeper);
    // The file gives Title no counter, so a 7 found after the load can only be state carried over,
    // not something read again.
    keeper->GetComponent<Probe>()->counter = 7;
    Journal().clear();
    ASSERT_TRUE(world->LoadScene("Level"));
    // Compares addresses: the survivor must be the same object and not a copy. The assertion stops
    // the test before the next line would use a pointer that failed the check.
    ASSERT_EQ(engine::GameObject::Find("Title"), keeper);
    EXPECT_EQ(keeper->GetComponent<Probe>()->counter, 7);
    // A survivor is not switched off and on again during the load, so its OnDisable must be absent
    // from a Journal that was cleared just before.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "title.OnDisable"), 0);
    EXPECT_EQ(engine::GameObject::Find("Menu"), nullptr);
    // The menu's reference to the survivor outlived the menu; the survivor's events still work.
    ASSERT_TRUE(world->LoadScene("Menu"));
    // The second load of Menu brings a Title of its own next to the survivor. Find may return
    // either, so the check asks only that one is found.
    EXPECT_NE(engine::GameObject::Find("Title"), nullptr);
}

TEST_F(SceneLoadTest, AnUnknownSceneOrBuildIndexIsReportedAndNothingChanges) {
    ASSERT_TRUE(world->LoadScene("Menu"));
    auto op = engine::SceneManager::LoadSceneAsync("Gamplay");
    Frames(2);
    // A failed request leaves isDone false and fills in error instead. Code that waits on isDone
    // alone would wait forever after a failure, so it has to look at error too.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(op->error, "Scene \"Gamplay\" is not in the build list");
    EXPECT_TRUE(engine::Log::Contains("Scene \"Gamplay\" is not in the build list", logStart));
    // The build list has only indices 0 and 1. The direct load reports failure through its return
    // value, where the asynchronous one uses the operation.
    EXPECT_FALSE(world->LoadScene(7));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Menu");
    EXPECT_NE(engine::GameObject::Find("Menu"), nullptr);
}

TEST_F(SceneLoadTest, PrefabInstancesTakeOverridesAndKeepTheirIdsToThemselves) {
    // The prefab's root refers to its child by the id "icon". The scene below gives the same id to
    // an unrelated object, to show that ids inside a prefab are resolved per instance.
    WriteFile("prefabs/Marker.json", R"({"name": "Marker", "components": [{"type": "Probe", "label": "m",
        "target": "icon"}], "children": [{"id": "icon", "name": "Icon", "components": [{"type": "Quiet"}]}]})");
    // Marker 0 changes the prefab in three ways: its own keys such as name and position, a Probe
    // entry that is merged into the prefab's Probe, and an override addressed by the child's name,
    // "Icon". Marker 1 changes only its name and serves as the control.
    WriteScenes({{"Room", R"({"objects": [
      {"prefab": "Marker", "id": "m0", "name": "Marker 0", "position": [1, 0, 0],
       "components": [{"type": "Probe", "counter": 5}], "overrides": {"Icon": {"active": false}}},
      {"prefab": "Marker", "id": "m1", "name": "Marker 1"},
      {"id": "icon", "name": "Watcher", "components": [{"type": "Probe", "label": "w", "target": "m1"}]}
    ]})"}});
    ASSERT_TRUE(world->LoadScene("Room"));
    engine::Scene& scene = world->activeScene();
    auto* m0 = scene.FindByPath("Marker 0")->GetComponent<Probe>();
    auto* m1 = scene.FindByPath("Marker 1")->GetComponent<Probe>();
    EXPECT_EQ(m0->counter, 5);
    // The instance's Probe entry names only counter. The label is still the prefab's, so entries
    // of one type are merged field by field and do not replace each other.
    EXPECT_EQ(m0->label, "m");
    EXPECT_EQ(m0->transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(scene.FindByPath("Marker 0/Icon")->activeSelf());
    // Marker 0's override must not leak into the shared prefab data, or this second instance would
    // have an inactive Icon as well.
    EXPECT_TRUE(scene.FindByPath("Marker 1/Icon")->activeSelf());
    // Each instance's "icon" is its own child, not the scene's object of that id.
    EXPECT_EQ(m0->target.get(), scene.FindByPath("Marker 0/Icon"));
    EXPECT_EQ(m1->target.get(), scene.FindByPath("Marker 1/Icon"));
    // The id given to an instance in the scene belongs to the scene, so other scene objects can
    // refer to the instance's root by it.
    EXPECT_EQ(scene.FindByPath("Watcher")->GetComponent<Probe>()->target.get(), scene.FindByPath("Marker 1"));
}

// `depth` objects, each the only child of the one before.
std::string NestedChildren(int depth) {
    // Each object adds two levels of JSON nesting, its own braces and its children array, and the
    // scene around them adds two more. A depth of 127 therefore gives 2 + 2 * 127 = 256 levels.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return R"({"objects": [)" + text + "]}";
}

std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// The value is pasted in as raw JSON, without quotes, so callers can pass numbers too large for
// C++ literals as well as whole arrays.
std::string ProbeWithCounter(const std::string& value) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": )" + value + "}]}]}";
}

struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // characters GoogleTest accepts there.
    const char* name;
    std::string scene;
    std::string expected;  // the whole error line after "Scene \"Bad\" not loaded. "
};
// GoogleTest finds this by argument lookup and prints the short name; otherwise a failure could
// dump scene texts hundreds of thousands of characters long.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class SceneFileErrorTest : public WorldTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneFileErrorTest, IsReportedWithFileObjectAndFieldAndTheGameStays) {
    WriteScenes({{"Good", kLevel}, {"Bad", GetParam().scene}});
    ASSERT_TRUE(world->LoadScene("Good"));
    // Moves the start mark past the load of "Good", so that the error count below covers the bad
    // load alone.
    logStart = engine::Log::NextSequence();
    EXPECT_FALSE(world->LoadScene("Bad"));
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    const std::string file = (content / "scenes" / "Bad.json").string();
    std::string expected = std::string("Scene \"Bad\" not loaded. Scene file \"") + file + "\"" + GetParam().expected;
    // Only the start of the line is compared, which lets a case stop where the parser's own
    // wording begins, as after ": malformed JSON: ".
    EXPECT_EQ(LastLogLine().substr(0, expected.size()), expected) << LastLogLine().substr(0, 300);
    // Bounds what may follow the expected start. The case with a 5000-digit number would run far
    // past 200 characters if the value were quoted in full.
    EXPECT_LT(LastLogLine().size(), expected.size() + 200) << "a bad value is quoted whole";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Good");
    EXPECT_NE(engine::GameObject::Find("Level"), nullptr);
}

// Several inputs sit at the edge of a type. 2147483648 is one more than the largest 32-bit int,
// while 18446744073709551506 is 2^64 - 110 and would turn into -110 if it were simply narrowed.
// 1e39 fits a double but not a float; 1e400 fits neither, so the JSON parser itself rejects it. In
// LongBadValueIsCut the quoted value keeps 60 characters: "[", 29 times "7," and a last "7",
// followed by "...". The lambda at the end turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Errors, SceneFileErrorTest,
    ::testing::Values(
        ErrorCase{"MalformedJson", R"({"objects": [ {"name": "A",, ]})", ": malformed JSON: "},
        ErrorCase{"UnknownType", R"({"objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Nope"}]}]}]})",
                  ", object \"A/B\", field \"components[0]\": unknown component type \"Nope\""},
        ErrorCase{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
                  ", object \"A\", field \"Probe.colour\": unknown field of Probe"},
        ErrorCase{"WrongValueKind", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "counter": "three"}]}]})",
                  ", object \"A\", field \"Probe.counter\": expected an integer, got \"three\""},
        ErrorCase{"BadArrayElement", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "numbers": [1, 2.5]}]}]})",
                  ", object \"A\", field \"Probe.numbers[1]\": expected an integer, got 2.5"},
        ErrorCase{"DanglingReference", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "target": "ghost"}]}]})",
                  ", object \"A\", field \"Probe.target\": reference to unknown object id \"ghost\""},
        ErrorCase{"UnknownMethod", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Probe",
            "onPing": [{"target": "a", "component": "Probe", "method": "Explode"}]}]}]})",
                  ", object \"A\", field \"Probe.onPing[0]\": unknown method \"Explode\" of Probe"},
        ErrorCase{"MissingArgument", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Probe",
            "onPing": [{"target": "a", "component": "Probe", "method": "Add"}]}]}]})",
                  ", object \"A\", field \"Probe.onPing[0]\": Probe.Add needs an argument (\"arg\")"},
        ErrorCase{"TargetWithoutComponent", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Probe",
            "onPing": [{"target": "b", "component": "Quiet", "method": "Ping"}]}]}, {"id": "b", "name": "B"}]})",
                  ", object \"A\", field \"Probe.onPing[0]\": target \"B\" has no Quiet component"},
        ErrorCase{"DuplicateId", R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})",
                  ", object \"B\": duplicate object id \"a\""},
        ErrorCase{"ReadOnlyField", R"({"objects": [{"name": "A", "components": [{"type": "Quiet", "pings": 2}]}]})",
                  ", object \"A\", field \"Quiet.pings\": field of Quiet is not settable from a scene"},
        ErrorCase{"UnknownObjectKey", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
                  ", object \"A\": unknown key \"postion\""},
        ErrorCase{"MissingPrefab", R"({"objects": [{"prefab": "Nothing"}]})",
                  ", object \"(root)\": prefab \"Nothing\": "},
        ErrorCase{"NumberBeyondADouble", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                  ": bad JSON value: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        ErrorCase{"NumberBeyondAFloat", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
                  ", object \"A\", field \"position\": number out of range: 1e+39"},
        ErrorCase{"UiSizeBeyondAnyScreen", R"({"objects": [{"name": "A", "components": [{"type": "RectTransform",
            "sizeDelta": [1e30, 30]}]}]})",
                  ", object \"A\", field \"RectTransform.sizeDelta\": [1e+30, 30] is beyond 100000 reference pixels"},
        ErrorCase{"UiPositionBeyondAnyScreen", R"({"objects": [{"name": "A", "components": [{"type": "RectTransform",
            "anchoredPosition": [0, -100001]}]}]})",
                  ", object \"A\", field \"RectTransform.anchoredPosition\": [0, -100001] is beyond 100000"},
        ErrorCase{"UnsignedBeyondAnInt", ProbeWithCounter("18446744073709551506"),
                  ", object \"A\", field \"Probe.counter\": integer out of range: 18446744073709551506"},
        ErrorCase{"UnsignedJustBeyondAnInt", ProbeWithCounter("2147483648"),
                  ", object \"A\", field \"Probe.counter\": integer out of range: 2147483648"},
        ErrorCase{"ChildrenNestedTooDeep", NestedChildren(20000),
                  ": arrays and objects nested deeper than 256 levels (at byte "},
        ErrorCase{"ArrayNestedTooDeepInAField", ProbeWithCounter(std::string(100000, '[') + std::string(100000, ']')),
                  ": arrays and objects nested deeper than 256 levels (at byte "},
        // The value in the message is cut short; the line goes on with "..." and ends there.
        ErrorCase{"LongBadValueIsCut", ProbeWithCounter("[" + Repeated("7, ", 2000) + "7]"),
                  ", object \"A\", field \"Probe.counter\": expected an integer, got [" + Repeated("7,", 29) + "7..."},
        ErrorCase{"LongNumberIsCut", ProbeWithCounter(std::string(5000, '7')),
                  ": bad JSON value: [json.exception.out_of_range.406] number overflow parsing '777"},
        // Entries are built while the text is still being read; faults further on in the text come first.
        ErrorCase{"BadEntryBeforeMalformedText", R"({"objects": [{"name": "A", "postion": [0]}, {"name": "B",, }]})",
                  ": malformed JSON: "},
        ErrorCase{"BadEntryBeforeUnknownTopLevelKey", R"({"objects": [{"name": "A", "postion": [0]}], "extra": 1})",
                  ": unknown top-level key \"extra\""},
        ErrorCase{"BadEntryBeforeAnEscape", R"({"objects": [{"name": "A", "postion": [0]}, {"name": "\u00e9"}]})",
                  ", object \"A\": unknown key \"postion\""},
        ErrorCase{"DanglingReferenceBeforeMalformedText",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "ghost"}]}, 1e400]})",
                  ": bad JSON value: [json.exception.out_of_range.406] number overflow parsing '1e400'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Escapes and references across entries in a scene built entry by entry as it is read.
TEST_F(SceneLoadTest, ASceneWithAnEscapeFurtherOnLoadsWhole) {
    // The raw string hands the loader the six characters of the JSON escape, not the letter
    // itself. The entries on both sides of it check that nothing already built is lost and nothing
    // after it is skipped.
    WriteScenes({{"Escaped", R"({"objects": [{"id": "a", "name": "A"}, {"name": "caf\u00e9",
        "components": [{"type": "Probe", "target": "a"}]}, {"name": "C"}]})"}});
    ASSERT_TRUE(world->LoadScene("Escaped"));
    const engine::Scene& scene = world->activeScene();
    EXPECT_EQ(scene.objectCount(), 3u);
    // The escape has to arrive as UTF-8, where U+00E9 is the two bytes C3 A9.
    ASSERT_NE(scene.FindByPath("caf\xC3\xA9"), nullptr);
    EXPECT_EQ(scene.FindByPath("caf\xC3\xA9")->GetComponent<Probe>()->target.get(), scene.FindByPath("A"));
}

// A repeated top-level key keeps its last value, as it always did, though the first was built already.
TEST_F(SceneLoadTest, ARepeatedObjectsKeyKeepsTheLastList) {
    // The lists differ in length, so a count of 1 rules out both the first list staying and the
    // two being joined, which would give 2 or 3.
    WriteScenes({{"Twice", R"({"objects": [{"name": "First"}, {"name": "Second"}], "objects": [{"name": "Last"}]})"}});
    ASSERT_TRUE(world->LoadScene("Twice"));
    EXPECT_EQ(world->activeScene().objectCount(), 1u);
    EXPECT_NE(world->activeScene().FindByPath("Last"), nullptr);
}

TEST_F(SceneLoadTest, APlainSceneNestedToTheFileLimitLoads) {
    // 127 nested objects make exactly 256 JSON levels, the deepest text still accepted; one more
    // object would make 258.
    WriteScenes({{"Deep", NestedChildren(127)}});
    ASSERT_TRUE(world->LoadScene("Deep"));
    std::string path = "N";
    // Builds a path of 127 names, the first "N" and 126 more, which reaches the innermost object.
    for (int i = 1; i < 127; ++i) path += "/N";
    EXPECT_NE(world->activeScene().FindByPath(path), nullptr);
}

TEST_F(SceneLoadTest, PrefabsInsidePrefabsStopAtTheObjectDepthLimit) {
    // Each prefab holds 100 levels of objects and the next prefab at the bottom: three of them nest past 256.
    for (int i = 0; i < 3; ++i) {
        // P0 leads to P1 and P1 to P2, while P2 ends in a plain object, so the chain is finite and
        // only its depth can be refused.
        std::string inner = i < 2 ? R"({"prefab": "P)" + std::to_string(i + 1) + R"("})" : R"({"name": "End"})";
        std::string text = inner;
        // Wraps from the inside out. Each file reaches 100 * 2 + 1 = 201 JSON levels, below the
        // limit on text nesting, so the failure has to come from counting objects across prefabs.
        for (int level = 0; level < 100; ++level) text = R"({"name": "N", "children": [)" + text + "]}";
        WriteFile("prefabs/P" + std::to_string(i) + ".json", text);
    }
    WriteScenes({{"Good", kLevel}, {"Tower", R"({"objects": [{"prefab": "P0"}]})"}});
    ASSERT_TRUE(world->LoadScene("Good"));
    logStart = engine::Log::NextSequence();
    EXPECT_FALSE(world->LoadScene("Tower"));
    // The leading ": " matters: the message for text nested too deeply says ": arrays and objects
    // nested", which this search does not match.
    EXPECT_NE(LastLogLine().find(": objects nested deeper than 256 levels"), std::string::npos) << LastLogLine();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Good");
}

TEST_F(SceneLoadTest, PrefabsThatMultiplyStopAtTheObjectLimit) {
    // Eight prefabs of ten copies of the next: a hundred million objects if built.
    for (int i = 0; i < 8; ++i) {
        // F0 to F6 each point to the next file and F7 holds the leaves. Eight steps of ten give
        // 10^8 leaves from eight small files, so the size of the files says nothing about the size
        // of the scene.
        const std::string next = i < 7 ? R"({"prefab": "F)" + std::to_string(i + 1) + R"("})" : R"({"name": "Leaf"})";
        std::string copies;
        for (int c = 0; c < 10; ++c) copies += (c ? "," : "") + next;
        WriteFile("prefabs/F" + std::to_string(i) + ".json", R"({"name": "F", "children": [)" + copies + "]}");
    }
    WriteScenes({{"Good", kLevel}, {"Fan", R"({"objects": [{"prefab": "F0"}]})"}});
    ASSERT_TRUE(world->LoadScene("Good"));
    logStart = engine::Log::NextSequence();
    EXPECT_FALSE(world->LoadScene("Fan"));
    // The limit must take effect while the prefabs are being expanded; a check on the finished
    // scene would come only after all those objects had been built.
    EXPECT_NE(LastLogLine().find(": expands to more than 200000 objects"), std::string::npos) << LastLogLine();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Good");
}

struct PrefabMergeCase {
    const char* name;
    const char* prefab;    // prefabs/Box.json
    // Pasted into the instance's object right after a comma, so it must hold at least one key and
    // no braces of its own.
    const char* instance;  // the instance's keys besides "prefab"
    const char* expected;  // the end of the error line
};
void PrintTo(const PrefabMergeCase& c, std::ostream* os) { *os << c.name; }

class PrefabMergeErrorTest : public WorldTest, public ::testing::WithParamInterface<PrefabMergeCase> {};

TEST_P(PrefabMergeErrorTest, IsAContentErrorNotACrash) {
    WriteFile("prefabs/Box.json", GetParam().prefab);
    // The instance is a child of Holder and not a top-level entry, so the merge is also exercised
    // below the root.
    WriteScenes({{"Good", kLevel},
                 {"Bad", std::string(R"({"objects": [{"name": "Holder", "children": [{"prefab": "Box", )") +
                             GetParam().instance + "}]}]}"}});
    ASSERT_TRUE(world->LoadScene("Good"));
    logStart = engine::Log::NextSequence();
    EXPECT_FALSE(world->LoadScene("Bad"));
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    const std::string line = LastLogLine();
    const std::string expected = GetParam().expected;
    // Guards the subtraction below: the sizes are unsigned, so a shorter line would wrap to a huge
    // offset and make substr throw.
    ASSERT_GE(line.size(), expected.size()) << line;
    EXPECT_EQ(line.substr(line.size() - expected.size()), expected) << line;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Good");
}

// Every file here is well-formed JSON with a value of the wrong kind where the merge looks for a
// list, an entry's type or a child's name. In the last case the child's name is the number 5,
// which cannot match "Lid", so the override is reported as naming an unknown child.
INSTANTIATE_TEST_SUITE_P(
    Errors, PrefabMergeErrorTest,
    ::testing::Values(
        PrefabMergeCase{"ComponentListHoldsANumber", R"({"name": "Box", "components": [7]})",
                        R"("components": [{"type": "Probe"}])", ": a component entry needs a \"type\""},
        PrefabMergeCase{"ComponentListIsAString", R"({"name": "Box", "components": "x"})",
                        R"("components": [{"type": "Probe"}])", ": the prefab's \"components\" must be an array"},
        PrefabMergeCase{"ComponentTypeIsABool", R"({"name": "Box", "components": [{"type": false}]})",
                        R"("components": [{"type": "Probe", "counter": 2}])", ": a component entry needs a \"type\""},
        PrefabMergeCase{"InstanceComponentTypeIsANumber", R"({"name": "Box", "components": [{"type": "Probe"}]})",
                        R"("components": [{"type": 3}])", ": a component entry needs a \"type\""},
        PrefabMergeCase{"ChildrenIsAString", R"({"name": "Box", "children": "x"})", R"("children": [{"name": "C"}])",
                        ": the prefab's \"children\" must be an array"},
        PrefabMergeCase{"OverriddenChildNamedByANumber", R"({"name": "Box", "children": [{"name": 5}]})",
                        R"("overrides": {"Lid": {"active": false}})",
                        ": override for unknown child \"Lid\" of the prefab"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
