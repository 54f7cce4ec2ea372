#pragma once
// Automation scripts: tokens, the command table and the parsed script.
//
// One command per line. A line whose first non-blank character is `#` is a
// comment, and so is the rest of a line from a `#` followed by a blank; `#Tag`
// (no blank after the `#`) is a tag selector. Strings are in double quotes with
// \" and \\ escapes. A bare word keeps a bracketed part whole, spaces and
// quotes included, so `[1, 2, 3]` and `Type[label="a b"]` are single tokens.
//
// The command table is open: a layer that brings a command (pointer clicks, UI
// presses, screenshots) registers a CommandSpec from its own source file,
// replacing the stand-in that says the command is not available:
//
//     static roomy::CommandRegistration click{{"click", {roomy::ArgShape::Selector}, 0, false, {}, RunClick}};
//
// Built-in commands are installed when the table is first used, so a
// registration from any static initialiser comes after them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace roomy {

class Host;

struct ScriptToken {
    std::string text;  // quotes removed, escapes resolved
    bool quoted = false;
};

// Bounds every command keeps to, so no script runs for ever.
inline constexpr std::int64_t kMaxScriptFrames = 1'000'000;  // frames one command may run
inline constexpr double kMaxScriptSeconds = 3600.0;         // unscaled seconds one command may run
inline constexpr double kMaxScriptNumber = 1e6;             // magnitude of a Number argument

// What an argument must look like; checked when the script is parsed.
enum class ArgShape {
    Word,      // a bare word: on, ready, Gadget.Add
    Text,      // a quoted string or a bare word
    Quoted,    // a quoted string
    Integer,   // a bare decimal integer that fits an int
    Number,    // a bare decimal number of at most kMaxScriptNumber in size
    Bool,      // true or false
    Literal,   // a value to compare with: a number, true/false, null, "string", [array], or a bare word
    Selector,  // "Name/Path", #Tag, Type or Type[field=value]
};

struct ScriptCommand {
    std::string name;  // "frames", "expect field"
    std::vector<ScriptToken> args;
    int line = 0;  // in the script itself: for a command an include brought in, the include's line
    std::string from;  // "part.roomy:3: " for such a command (a chain when includes nest), else empty
};

// What running one command came to. Status is one of ScriptStatus (ScriptRunner.h).
struct CommandOutcome {
    int status = 0;
    std::string message;

    static CommandOutcome Ok() { return {}; }
    // An expect that did not hold; the message reads "expected ..., found ...".
    static CommandOutcome Failed(std::string message) { return {1, std::move(message)}; }
    // A script error: the command could not be carried out.
    static CommandOutcome Error(std::string message) { return {2, std::move(message)}; }
};

// What a command may use while the script runs.
class ScriptContext {
public:
    virtual ~ScriptContext() = default;
    virtual Host& host() = 0;
    // Both throw std::out_of_range beyond kMaxScriptFrames / kMaxScriptSeconds.
    virtual void RunFrames(std::int64_t count) = 0;
    // Frames until `seconds` of unscaled time have passed (none for zero).
    virtual void RunUnscaledSeconds(double seconds) = 0;
    // Log sequence at the start of the script: `expect log` looks at lines from here on.
    virtual std::size_t logStart() const = 0;
    // Where an output file named in the script goes: in the data directory. Throws
    // std::invalid_argument for a name OutputPathProblem refuses.
    virtual std::filesystem::path OutputPath(const std::string& file) const = 0;
};

// A key or button: `queue(true)`, held for `seconds` of unscaled time (one frame
// for 0), `queue(false)`, and one more frame so the release shows before the next
// command (ScriptRunner.cpp).
void PressHoldRelease(ScriptContext& ctx, double seconds, const std::function<void(bool down)>& queue);

struct CommandSpec {
    std::string name;
    std::vector<ArgShape> args;
    std::size_t optionalArgs = 0;  // how many of the trailing args may be left out
    // Set-up commands that lead the script apply before the first scene loads;
    // any other command needs a scene and loads it first.
    bool setUp = false;
    // Further checks when the script is parsed; returns an error message, or empty.
    std::function<std::string(const ScriptCommand&)> check;
    std::function<CommandOutcome(ScriptContext&, const ScriptCommand&)> run;
};

class CommandRegistry {
public:
    // The process-wide table, with the built-in commands.
    static CommandRegistry& Instance();

    // Adds a command or replaces the one of the same name.
    void Add(CommandSpec spec);
    // Takes a command out of the table; a name it does not hold is ignored.
    void Remove(std::string_view name);
    const CommandSpec* Find(std::string_view name) const;
    // True when some command name starts with `word` and a space ("expect", "set").
    bool IsPrefixWord(std::string_view word) const;
    // Every command by name (the reference table in docs/ is checked against it).
    const std::map<std::string, CommandSpec, std::less<>>& commands() const { return commands_; }

private:
    std::map<std::string, CommandSpec, std::less<>> commands_;
};

// Adds to the process-wide table from a static initialiser.
struct CommandRegistration {
    explicit CommandRegistration(CommandSpec spec) { CommandRegistry::Instance().Add(std::move(spec)); }
};

// The interpreter's own commands (ScriptRunner.cpp).
void AddBuiltinCommands(CommandRegistry& registry);

// Splits one line into tokens; false with `error` set for an unterminated
// string or bracket.
bool TokenizeLine(std::string_view line, std::vector<ScriptToken>& tokens, std::string& error);

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0 when the script parsed
    std::string error;
    bool ok() const { return errorLine == 0; }
};

// Parses the whole script against the table; stops at the first error. Text
// without a file may not include.
ParsedScript ParseScript(std::string_view text, const CommandRegistry& registry = CommandRegistry::Instance());
// The same for the text of `file`: a line `include "PART" NAME=VALUE ...` stands
// for the lines of PART (a path from the folder of the file that includes it),
// each {NAME} in them replaced by VALUE. Includes nest up to 8 deep.
ParsedScript ParseScriptFile(std::string_view text, const std::filesystem::path& file,
                             const CommandRegistry& registry = CommandRegistry::Instance());

// Why `file` may not name a script's output file, or "": it must be a relative
// path inside the data directory (no "..", not absolute, not a folder).
std::string OutputPathProblem(const std::string& file);
// A parse-time check for commands whose first argument is an output file.
std::string CheckOutputPath(const ScriptCommand& command);

// --- values ---------------------------------------------------------------

// The value a Literal token stands for; nullopt with `error` for a malformed
// number or array. Bare words that are not JSON are strings.
std::optional<nlohmann::json> ParseLiteral(const ScriptToken& token, std::string& error);
// Numbers compare numerically within 1e-4 (relative beyond 1), arrays and
// objects element by element, everything else exactly.
bool ValuesMatch(const nlohmann::json& expected, const nlohmann::json& found);
// A value for messages, floats shortened to 7 significant digits.
std::string FormatValue(const nlohmann::json& value);

}  // namespace roomy
