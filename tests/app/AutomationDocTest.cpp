// The command reference in docs/automation.md against the interpreter's command
// table: a command nobody documented, a documented one that is gone, or an
// argument list that no longer matches fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptParser.h"

namespace roomy_test {
namespace {

// What one table row says about a command. args includes the optional words, so `KEY [SECONDS]`
// gives args 2 and optionalArgs 1; line serves the failure messages.
struct DocumentedCommand {
    std::size_t args = 0;
    std::size_t optionalArgs = 0;
    int line = 0;
};

// Strips spaces only, not tabs. A blank cell has to return early, because substr would throw on
// npos.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Cells of a Markdown table row; `\|` stays inside its cell.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    // Starts at 1 to skip the leading bar. A cell is stored when its closing bar is reached, so
    // text after the last bar is dropped.
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            // Steps over the escaped bar, which the next pass would otherwise take for the end of
            // the cell.
            ++i;
        } else if (row[i] == '|') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

std::string Unquote(const std::string& cell) {
    // The size test comes first because front() needs a non-empty string, and because a lone
    // backtick would match as both opening and closing quote.
    if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') return cell.substr(1, cell.size() - 2);
    return cell;
}

// The rows of the table under "## Commands": name -> argument counts. Words in
// brackets are optional. Errors (a row that does not parse, a name twice) go to `errors`.
std::map<std::string, DocumentedCommand> ReadCommandTable(std::istream& in, std::vector<std::string>& errors) {
    std::map<std::string, DocumentedCommand> table;
    std::string line;
    bool inSection = false;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Each second-level heading opens or closes the section. A "### " heading does not match
        // the prefix, so it leaves the state as it is.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Commands";
        // Requiring a backtick in the first cell skips the table's header and its dashed separator
        // row.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != 3) {
            errors.push_back("line " + std::to_string(number) + ": expected 3 cells");
            // A malformed row is reported but not entered, and reading goes on, so one pass
            // collects the errors of the whole table.
            continue;
        }
        const std::string name = Unquote(cells[0]);
        DocumentedCommand command{0, 0, number};
        std::istringstream words(Unquote(cells[1]));
        // Splits at whitespace: an empty cell gives no words and args 0, while `on|off` is one
        // word.
        for (std::string word; words >> word;) {
            ++command.args;
            if (word.front() == '[') ++command.optionalArgs;
        }
        // emplace keeps the first entry, so a repeated row is reported without changing the counts
        // already stored.
        if (!table.emplace(name, command).second) errors.push_back(name + " is listed twice");
    }
    return table;
}

TEST(AutomationDoc, TableReaderCountsArgumentsAndOptionalOnes) {
    std::istringstream doc(
        "## Syntax\n"
        "| `ignored` | `A` | outside the section |\n"
        "## Commands\n"
        "| command | arguments | what it does |\n"
        "|---|---|---|\n"
        "| `wipe prefs` | | none |\n"
        "| `key` | `KEY [SECONDS]` | one optional |\n"
        "| `set net` | `on\\|off` | an escaped bar is one word |\n"
        "| `key` | `KEY` | twice |\n"
        "| `broken` | `A` |\n"
        "## Later\n"
        "| `after` | `A` | outside again |\n");
    std::vector<std::string> errors;
    const auto table = ReadCommandTable(doc, errors);
    // wipe prefs, key and set net remain; the second key row and the two-cell row add no entry.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("wipe prefs").args, 0u);
    EXPECT_EQ(table.at("key").args, 2u);
    EXPECT_EQ(table.at("key").optionalArgs, 1u);
    EXPECT_EQ(table.at("set net").args, 1u);
    EXPECT_EQ(table.count("ignored") + table.count("after"), 0u);
    // Errors come in row order. Numbers count from the top of the document, not of the section,
    // which puts the broken row at 10.
    EXPECT_EQ(errors, (std::vector<std::string>{"key is listed twice", "line 10: expected 3 cells"}));
}

TEST(AutomationDoc, ReferenceTableListsEveryCommandWithItsArguments) {
    // parent_path() removes the last path element, so docs is looked for beside the content
    // folder. This needs ROOMY_CONTENT_DIR to have no trailing slash.
    const std::filesystem::path file = std::filesystem::path(ROOMY_CONTENT_DIR).parent_path() / "docs" /
                                       "automation.md";
    std::ifstream in(file);
    // Stops here, since an empty table would otherwise report every command as missing.
    ASSERT_TRUE(in) << "cannot read " << file;
    std::vector<std::string> errors;
    const auto table = ReadCommandTable(in, errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

    const auto& commands = roomy::CommandRegistry::Instance().commands();
    for (const auto& [name, spec] : commands) {
        const auto it = table.find(name);
        if (it == table.end()) {
            ADD_FAILURE() << "`" << name << "` is missing from " << file;
            // The checks below dereference the iterator, which must not be end(); going on with
            // the next command lets one run show all gaps.
            continue;
        }
        EXPECT_EQ(it->second.args, spec.args.size())
            << "arguments of `" << name << "` (line " << it->second.line << ")";
        EXPECT_EQ(it->second.optionalArgs, spec.optionalArgs)
            << "optional arguments of `" << name << "` (line " << it->second.line << ")";
    }
    // The opposite direction: the loop above starts from the registry and cannot notice a row
    // whose command is gone.
    for (const auto& [name, documented] : table) {
        EXPECT_TRUE(commands.count(name))
            << "line " << documented.line << " lists `" << name << "`, which the interpreter does not know";
    }
}

}  // namespace
}  // namespace roomy_test
