// Script text to commands: tokens, comments, line numbers, argument checks, and
// the values `expect` compares.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ScriptParser.h"

namespace roomy_test {
namespace {

using roomy::ScriptToken;

// Turns a token list into one string, so a single comparison checks number, order, text and
// quoting. Quoted tokens get a q: mark, which also keeps an empty string visible: say "" becomes
// <say><q:>.
std::string Show(const std::vector<ScriptToken>& tokens) {
    std::string out;
    for (const ScriptToken& t : tokens) out += (t.quoted ? "<q:" : "<") + t.text + ">";
    return out;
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
    // In the second row the backslash makes the last quote part of the text, so the string never
    // ends. A quote may open a token or stand inside brackets, but not follow other letters, and a
    // closing quote must be followed by a blank.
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
    // The loop and the lookups below index up to 4, so a wrong count has to stop the test first.
    ASSERT_EQ(script.commands.size(), 5u);
    const std::pair<const char*, int> expected[] = {
        {"set prefs", 3}, {"frames", 4}, {"expect active-self", 6}, {"key", 7}, {"expect no-log", 8}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(script.commands[i].name, expected[i].first);
        EXPECT_EQ(script.commands[i].line, expected[i].second);
    }
    // Both words of a two-word command belong to its name, so the arguments of "set prefs coins 3"
    // start at coins.
    EXPECT_EQ(Show(script.commands[0].args), "<coins><3>");
    EXPECT_EQ(Show(script.commands[2].args), "<q:Panel/Gadget A><true>");
}

TEST(ScriptParse, ReportsTheFirstBadLineWithWhatIsWrong) {
    struct Case {
        const char* script;
        int line;
        const char* error;
    };
    // All of this is found by reading the text, before a host exists. That includes component
    // types, fields and operations, which are looked up by name, and the value given to an
    // operation. The first row has two bad lines, 5 and 6, and only the earlier one is reported.
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        const roomy::ParsedScript script = roomy::ParseScript(c.script);
        EXPECT_FALSE(script.ok()) << c.script;
        EXPECT_EQ(script.errorLine, c.line) << c.script;
        // Only a part of the message has to match, so a row may leave out the value that the
        // message quotes.
        EXPECT_NE(script.error.find(c.error), std::string::npos) << c.script << ": " << script.error;
    }
}

TEST(ScriptParse, UsesTheTableItIsGiven) {
    roomy::CommandRegistry table;
    // With this as its only entry, even the built-in frames is unknown to the parser.
    table.Add({"tap twice", {roomy::ArgShape::Integer}, 0, false, {}, {}});
    const roomy::ParsedScript ok = roomy::ParseScript("tap twice 3", table);
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.commands[0].name, "tap twice");
    const roomy::ParsedScript unknown = roomy::ParseScript("frames 1", table);
    EXPECT_NE(unknown.error.find("unknown command \"frames\""), std::string::npos) << unknown.error;
    // Since "tap" opens a known two-word name, the message quotes both words. Where no name starts
    // with the word, as with frames above, only that word is quoted.
    const roomy::ParsedScript partial = roomy::ParseScript("tap once", table);
    EXPECT_NE(partial.error.find("unknown command \"tap once\""), std::string::npos) << partial.error;
}

TEST(ScriptValues, LiteralsReadAsTheirJsonValue) {
    struct Case {
        ScriptToken token;
        nlohmann::json value;
    };
    // Unquoted text is read as JSON where it looks like JSON, and a bare word such as menu falls
    // back to a string. Quotes always give a string.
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
        ASSERT_TRUE(v) << c.token.text << ": " << error;
        EXPECT_EQ(*v, c.value) << c.token.text;
    }
    // Text that starts like a number, list or object must be valid to its end. It does not fall
    // back to a string as menu does, so a typing slip in a number can't turn into text that never
    // matches.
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
    // The rows fit an allowance of 0.0001 that grows with the value above 1. For 1.5 it is
    // 0.00015, so 1.50004 matches and 1.5002 does not; for 100000 it is 10, so being 5 off passes
    // and 20 off fails. Lists and objects apply it to each element and also need the same length
    // or keys. Types are not converted: true is not 1, and "3" is not 3.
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
    // JSON holds numbers as doubles, and 0.1f widened to a double is 0.10000000149011612. Printed
    // in full, that would make a failure message hard to read.
    EXPECT_EQ(roomy::FormatValue(nlohmann::json(0.1f)), "0.1");
    EXPECT_EQ(roomy::FormatValue(nlohmann::json::array({1.6f, 2, "x"})), "[1.6, 2, \"x\"]");
    EXPECT_EQ(roomy::FormatValue(nlohmann::json{{"k", true}}), "{\"k\": true}");
}

}  // namespace
}  // namespace roomy_test
