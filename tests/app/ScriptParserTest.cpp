// Script text to commands: tokens, comments, line numbers, argument checks, and
// the values `expect` compares.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppFixture.h"
#include "app/ScriptParser.h"
#include "tests/engine/platform/ScratchDir.h"

namespace roomy_test {
namespace {

using roomy::ScriptToken;

// Feeds short texts to the script parser layer by layer: one line into tokens, whole scripts into
// commands with line numbers, files with includes into one flat command list, and last the values
// that `expect` reads, compares and prints. Most tests are tables of cases, so a new rule is
// usually a new row. Show turns tokens into one string, with <q:...> for a quoted token and <...>
// for a bare one, so that a row can also pin whether quotes were seen. Parsing runs no commands,
// so no test here needs a host.
std::string Show(const std::vector<ScriptToken>& tokens) {
    std::string out;
    for (const ScriptToken& t : tokens) out += (t.quoted ? "<q:" : "<") + t.text + ">";
    return out;
}

// A script that must not parse: the line it fails on and part of the reason.
struct BadScript {
    const char* script;
    int line;
    // Matched as a substring, so a row names only the part of the message that matters.
    const char* error;
};

// Takes the parse step as a callable so that the same check serves plain text and script files.
// The checks are EXPECTs: one wrong row does not hide those after it, and each failure prints its
// script.
template <class Parse>
void ExpectRefused(std::initializer_list<BadScript> cases, Parse parse) {
    for (const BadScript& c : cases) {
        const roomy::ParsedScript script = parse(c.script);
        EXPECT_FALSE(script.ok()) << c.script;
        EXPECT_EQ(script.errorLine, c.line) << c.script;
        EXPECT_NE(script.error.find(c.error), std::string::npos) << c.script << ": " << script.error;
    }
}

TEST(ScriptTokens, SplitsWordsStringsAndBracketedValues) {
    struct Case {
        const char* line;
        const char* tokens;
    };
    const Case cases[] = {
        {"frames 10", "<frames><10>"},
        {"  \tframes   10  \r", "<frames><10>"},
        {R"(expect log "a \"b\" \\ c")", R"(<expect><log><q:a "b" \ c>)"},
        {R"(say "keep \n as is")", R"(<say><q:keep \n as is>)"},
        {R"(say "")", "<say><q:>"},
        {"expect active #MainCamera true # why", "<expect><active><#MainCamera><true>"},
        {"frames 1 #", "<frames><1>"},
        {"# a comment", ""},
        {"#Tag at the start is a comment", ""},
        {"   ", ""},
        {"expect field Gadget.levels [1, 2, 3]", "<expect><field><Gadget.levels><[1, 2, 3]>"},
        {R"(expect active Gadget[label="a b"] true)", R"(<expect><active><Gadget[label="a b"]><true>)"},
        {R"(x [["]", 1]] y)", R"(<x><[["]", 1]]><y>)"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so tokens or an error from the row before cannot satisfy this one.
        std::vector<ScriptToken> tokens;
        std::string error;
        EXPECT_TRUE(roomy::TokenizeLine(c.line, tokens, error)) << c.line << ": " << error;
        EXPECT_EQ(Show(tokens), c.tokens) << c.line;
    }
}

TEST(ScriptTokens, RejectsUnfinishedStringsAndBrackets) {
    struct Case {
        const char* line;
        const char* error;
    };
    // In the second row the last quote is escaped, so the string never closes. In the fourth both
    // a bracket and a string are open, and the string is what gets reported. The last two rows
    // keep words and strings apart: a quote may neither start inside a word nor be followed
    // directly by one.
    const Case cases[] = {
        {R"(expect log "abc)", "unterminated string"},
        {R"(expect log "abc\")", "unterminated string"},
        {"expect field Gadget.levels [1, 2", "unterminated ["},
        {R"(x ["a)", "unterminated string"},
        {R"(x ab"c")", "unexpected quote"},
        {R"(x "a"b)", "blank after the closing quote"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptToken> tokens;
        std::string error;
        EXPECT_FALSE(roomy::TokenizeLine(c.line, tokens, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
    }
}

TEST(ScriptParse, KeepsLineNumbersAcrossCommentsBlankLinesAndCrLf) {
    const roomy::ParsedScript script = roomy::ParseScript(
        "# set-up\r\n\r\nset prefs coins 3\r\nframes 2   # two\r\n\r\nexpect active-self \"Panel/Gadget A\" true\r\n"
        "key Space 0.5\nexpect no-log \"x\"");
    ASSERT_TRUE(script.ok()) << script.errorLine << ": " << script.error;
    // Stops the test here on a wrong count, since the loop and the lines after it index the
    // commands directly.
    ASSERT_EQ(script.commands.size(), 5u);
    const std::pair<const char*, int> expected[] = {
        {"set prefs", 3}, {"frames", 4}, {"expect active-self", 6}, {"key", 7}, {"expect no-log", 8}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(script.commands[i].name, expected[i].first);
        EXPECT_EQ(script.commands[i].line, expected[i].second);
    }
    // A two-word name such as `set prefs` is taken whole, so the arguments start at the third
    // token.
    EXPECT_EQ(Show(script.commands[0].args), "<coins><3>");
    EXPECT_EQ(Show(script.commands[2].args), "<q:Panel/Gadget A><true>");
}

TEST(ScriptParse, ReportsTheFirstBadLineWithWhatIsWrong) {
    ExpectRefused(
        {
            {"# ok\n\nframes 1\n\nfrobnicate 3\nfrobnicate", 5, "unknown command \"frobnicate\""},
            {"expect nothing \"x\"", 1, "unknown command \"expect nothing\""},
            {"\"frames\" 1", 1, "starts with a word"},
            {"frames", 1, "frames takes 1 argument, got 0"},
            {"frames 1 2", 1, "frames takes 1 argument, got 2"},
            {"key Space 1 2", 1, "key takes 1 to 2 arguments, got 3"},
            {"wipe prefs now", 1, "wipe prefs takes 0 arguments, got 1"},
            {"frames ten", 1, "expected an integer, got ten"},
            {"frames 1.5", 1, "expected an integer"},
            {"frames -1", 1, "must not be negative"},
            {"frames \"3\"", 1, "expected an integer"},
            {"wait soon", 1, "expected a number"},
            {"wait -0.5", 1, "must not be negative"},
            {"key Banana", 1, "unknown key name \"Banana\""},
            {"key Space -1", 1, "must not be negative"},
            {"expect active \"Panel\" maybe", 1, "expected true or false"},
            {"expect log hello", 1, "expected a quoted string"},
            {"set net maybe", 1, "expected on or off"},
            {"set ads IronSource full", 1, "expected ready, empty or fail"},
            {"set ads Unity ready", 1, "unknown ad network \"Unity\""},
            {"set prefs coins lots", 1, "expected an integer"},
            {"set prefs coins 99999999999", 1, "does not fit an int"},
            {"expect prefs coins lots", 1, "expected an integer or absent"},
            {"call Gadget", 1, "expected TYPE.METHOD"},
            {"call Widget.Go", 1, "unknown component type \"Widget\""},
            {"call Gadget.Fly", 1, "Gadget has no operation \"Fly\""},
            {"call Gadget.Add", 1, "Gadget.Add needs an argument"},
            {"call Gadget.Reset 3", 1, "Gadget.Reset takes no argument"},
            {"call Gadget.Add many", 1, "bad argument for Gadget.Add"},
            {"call Gadget.SetArmed maybe", 1, "bad argument for Gadget.SetArmed"},
            {"expect field Gadget 1", 1, "expected TYPE.FIELD"},
            {"expect field Widget.count 1", 1, "unknown component type \"Widget\""},
            {"expect field Gadget.nothing 1", 1, "Gadget has no field \"nothing\""},
            {"expect field Gadget.count 1.2.3", 1, "malformed value"},
            {"expect active Widget true", 1, "unknown component type \"Widget\""},
            {"expect active Gadget[label true", 1, "unterminated ["},
            {"expect active \"A//B\" true", 1, "empty name"},
            {"touchpad left 0.5", 1, "expected a number"},
        },
        [](const char* text) { return roomy::ParseScript(text); });
}

TEST(ScriptParse, UsesTheTableItIsGiven) {
    roomy::CommandRegistry table;
    // The table holds just this one command, so `frames` being unknown below shows that a given
    // table replaces the usual one and is not added to it.
    table.Add({"tap twice", {roomy::ArgShape::Integer}, 0, false, {}, {}});
    const roomy::ParsedScript ok = roomy::ParseScript("tap twice 3", table);
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.commands[0].name, "tap twice");
    const roomy::ParsedScript unknown = roomy::ParseScript("frames 1", table);
    EXPECT_NE(unknown.error.find("unknown command \"frames\""), std::string::npos) << unknown.error;
    // The first word matches the start of a known two-word command but the second does not; the
    // message must quote both words.
    const roomy::ParsedScript partial = roomy::ParseScript("tap once", table);
    EXPECT_NE(partial.error.find("unknown command \"tap once\""), std::string::npos) << partial.error;
}

// A script and its parts in a scratch folder: parts/ holds the shared blocks.
class ScriptIncludeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "parts");
        test_files::WriteBytes(dir / "parts/wait.part", "# waits {s} s\nwait {s}\n");
        test_files::WriteBytes(dir / "parts/both.part",
                               "frames {n}\ninclude \"wait.part\" s={n}.5\nexpect log \"{word}\"\n");
    }
    // The parser gets the text as well as the path. The path tells it which folder the script's
    // includes start from.
    roomy::ParsedScript Parse(const std::string& text) {
        test_files::WriteBytes(dir / "main.roomy", text);
        return roomy::ParseScriptFile(text, dir / "main.roomy");
    }
    test_files::ScratchDir dir;
};

TEST_F(ScriptIncludeTest, APartStandsForItsLinesWithTheValuesGiven) {
    const roomy::ParsedScript script = Parse(
        "frames 1\ninclude \"parts/both.part\" n=4 word=done\n\ninclude \"parts/wait.part\" s=2\nframes 9");
    ASSERT_TRUE(script.ok()) << script.error;
    struct Want {
        const char* name;
        const char* arg;
        int line;
        const char* from;
    };
    const Want want[] = {
        {"frames", "1", 1, ""},
        {"frames", "4", 2, "parts/both.part:1: "},
        {"wait", "4.5", 2, "parts/both.part:2: wait.part:2: "},
        {"expect log", "done", 2, "parts/both.part:3: "},
        {"wait", "2", 4, "parts/wait.part:2: "},
        {"frames", "9", 5, ""},
    };
    ASSERT_EQ(script.commands.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const roomy::ScriptCommand& c = script.commands[i];
        EXPECT_EQ(c.name, want[i].name) << i;
        // Must stop the test on a mismatch, because args[0] is read next.
        ASSERT_EQ(c.args.size(), 1u) << i;
        EXPECT_EQ(c.args[0].text, want[i].arg) << i;
        EXPECT_EQ(c.line, want[i].line) << i;
        EXPECT_EQ(c.from, want[i].from) << i;
    }
}

TEST_F(ScriptIncludeTest, ABadIncludeIsAnErrorOnItsLineThatSaysWhere) {
    // A part that includes itself. No cycle is looked for by name; the limit on nesting ends it.
    test_files::WriteBytes(dir / "parts/loop.part", "include \"loop.part\"\n");
    test_files::WriteBytes(dir / "parts/typo.part", "frames 1\nframe 2\n");
    // A path that exists but is a folder, so a check for mere existence would not be enough to
    // refuse it.
    std::filesystem::create_directories(dir / "parts/folder.part");
    ExpectRefused(
        {
            {"frames 1\ninclude \"parts/wait.part\"", 2, "parts/wait.part:1: {s} is not given to this include"},
            {"include \"parts/both.part\" n=1", 1, "parts/both.part:3: {word} is not given"},
            {"frames 1\n\ninclude \"parts/typo.part\"", 3, "parts/typo.part:2: unknown command \"frame\""},
            {"include \"parts/wait.part\" s=-1", 1, "parts/wait.part:2: wait: -1 must not be negative"},
            {"include \"parts/none.part\"", 1, "include \"parts/none.part\": not a file"},
            {"include \"parts/folder.part\"", 1, "not a file"},
            {"include \"/etc/passwd\"", 1, "must be a relative path"},
            {"include parts/wait.part s=1", 1, "include takes a \"FILE\" first"},
            {"include \"parts/wait.part\" s", 1, "expected NAME=VALUE"},
            {"include \"parts/wait.part\" s=", 1, "expected NAME=VALUE"},
            {"include \"parts/wait.part\" 2=s", 1, "expected NAME=VALUE"},
            {"include \"parts/wait.part\" s=[1]", 1, "expected NAME=VALUE"},
            {"include \"parts/wait.part\" \"s=1\"", 1, "expected NAME=VALUE"},
            {"frames 2\ninclude \"parts/loop.part\"", 2, "includes nest deeper than 8"},
        },
        [this](const char* text) { return Parse(text); });
}

TEST_F(ScriptIncludeTest, IncludesOfIncludesCannotFanOutForEver) {
    // Each part includes the next ten times: 10^8 lines unless the count is bounded.
    for (int level = 0; level < 8; ++level) {
        std::string text;
        // f0 to f6 each include the next part and f7 holds the frames. That is eight parts deep,
        // within the nesting limit of 8, so only the limit on total lines can stop this script.
        for (int i = 0; i < 10; ++i)
            text += level == 7 ? "frames 1\n" : "include \"f" + std::to_string(level + 1) + ".part\"\n";
        test_files::WriteBytes(dir / ("parts/f" + std::to_string(level) + ".part"), text);
    }
    const roomy::ParsedScript script = Parse("include \"parts/f0.part\"");
    EXPECT_FALSE(script.ok());
    EXPECT_NE(script.error.find("longer than 200000 lines"), std::string::npos) << script.error;
}

TEST(ScriptInclude, TextWithoutAFileMayNotInclude) {
    const roomy::ParsedScript script = roomy::ParseScript("frames 1\ninclude \"parts/wait.part\" s=1");
    EXPECT_FALSE(script.ok());
    EXPECT_EQ(script.errorLine, 2);
    EXPECT_NE(script.error.find("include works only in a script file"), std::string::npos) << script.error;
}

TEST(ScriptValues, LiteralsReadAsTheirJsonValue) {
    struct Case {
        ScriptToken token;
        nlohmann::json value;
    };
    // The second member of each token is its quoted flag. A bare word that is no literal, like
    // menu, falls back to a string, while quoting turns the guessing off: "3" stays text and "" is
    // a valid empty string.
    const Case cases[] = {
        {{"3", false}, 3},
        {{"-2.5", false}, -2.5},
        {{"true", false}, true},
        {{"null", false}, nullptr},
        {{"[1, 2, 3]", false}, nlohmann::json::array({1, 2, 3})},
        {{R"(["a", "b"])", false}, nlohmann::json::array({"a", "b"})},
        {{"menu", false}, "menu"},
        {{"3", true}, "3"},  // quoted: a string even when it looks like a number
        {{"", true}, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<nlohmann::json> v = roomy::ParseLiteral(c.token, error);
        // Stops on a failed parse, since the next line dereferences the optional.
        ASSERT_TRUE(v) << c.token.text << ": " << error;
        EXPECT_EQ(*v, c.value) << c.token.text;
    }
    // The fallback to a string does not cover text that starts like a number, an array or an
    // object. Such text must parse completely, so a typo like 1.5x is an error and not a string
    // that could never match.
    for (const char* bad : {"1.5x", "[1,", "{a", "-3z", ".5.5"}) {
        std::string error;
        EXPECT_FALSE(roomy::ParseLiteral({bad, false}, error)) << bad;
    }
}

TEST(ScriptValues, NumbersMatchWithinATolerance) {
    using nlohmann::json;
    struct Case {
        json expected;
        json found;
        bool match;
    };
    // The numeric rows fit a tolerance of 0.0001 that grows with the value beyond 1: at 100000 it
    // is 10, so 100005 matches and 100020 does not. Arrays and objects apply it to each element,
    // but lengths and keys must agree exactly, and an extra key in the found object is a mismatch.
    // Types are not mixed: true is not 1, and "3" is not 3.
    const Case cases[] = {
        {1.5, 1.50004f, true},
        {1.5, 1.5002, false},
        {0, 0.00009, true},
        {0, 0.0002, false},
        {100000, 100005, true},  // relative beyond 1: floats keep about 7 digits
        {100000, 100020, false},
        {3, 3, true},
        {3, 3.0, true},
        {true, true, true},
        {true, 1, false},
        {1, true, false},
        {"a", "a", true},
        {"a", "A", false},
        {"3", 3, false},
        {nullptr, nullptr, true},
        {nullptr, "Room", false},
        {json::array({1, 2, 3}), json::array({1.0f, 2.00001f, 3.0f}), true},
        {json::array({1, 2}), json::array({1, 2, 3}), false},
        {json::array({1, 2, 3}), json::array({1, 2, 4}), false},
        {json::array({1}), 1, false},
        {json{{"a", 1}}, json{{"a", 1.00001}}, true},
        {json{{"a", 1}}, json{{"a", 1}, {"b", 2}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roomy::ValuesMatch(c.expected, c.found), c.match) << c.expected.dump() << " vs " << c.found.dump();
    }
}

TEST(ScriptValues, MessagesShowFloatsShort) {
    // JSON numbers are held as double, where 0.1f is about 0.100000001; printed in full, that
    // would hide the value the script's author wrote.
    EXPECT_EQ(roomy::FormatValue(nlohmann::json(0.1f)), "0.1");
    // The shortening reaches into arrays, and a blank follows each comma and colon, which the
    // library's plain dump() leaves out.
    EXPECT_EQ(roomy::FormatValue(nlohmann::json::array({1.6f, 2, "x"})), "[1.6, 2, \"x\"]");
    EXPECT_EQ(roomy::FormatValue(nlohmann::json{{"k", true}}), "{\"k\": true}");
}

}  // namespace
}  // namespace roomy_test
