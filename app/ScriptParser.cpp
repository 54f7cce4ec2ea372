/*
 * Turns script text into a list of checked commands, or into one error with its line. Parser
 * splits the text into lines, TokenizeLine cuts each line into tokens, and Command matches the
 * leading words against CommandRegistry before checking the argument count, the shapes and the
 * command's own check, in that order. An include line calls the parser again on another file and
 * adds to the same list. The functions at the end read, compare and print the JSON values that
 * scripts work with, and vet output file names.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "app/Selector.h"
#include "engine/core/detail/JsonText.h"
#include "engine/platform/detail/DeviceId.h"
#include "engine/platform/detail/PreferenceStore.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/GoogleAnalytics.h"

namespace roomy {
namespace {

// Newline is absent because Parse has already split on it. Carriage return counts as blank, so
// lines ending in CR LF read the same as those ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Long arguments are cut in messages.
std::string Excerpt(const std::string& text) { return engine::TextExcerpt(text); }

// Counts the digits from i onwards. An i at the end of the text gives 0, which callers rely on
// after a trailing sign, point or exponent letter.
std::size_t Digits(const std::string& text, std::size_t i) {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
}

// Plain decimal notation only: no hex, no inf or nan, which the C library reads too.
bool IsDecimalInteger(const std::string& text) {
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // The size test rejects an empty text and a lone sign, for which both sides of the comparison
    // would be 0.
    return text.size() > sign && Digits(text, sign) == text.size() - sign;
}

// Walks sign, whole part, fraction and exponent, and accepts only if that uses up the text.
// "-.5e2" passes with no whole digits, one fraction digit and one exponent digit; "5." passes too,
// while "." and "1e+" fail.
bool IsDecimalNumber(const std::string& text) {
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t whole = Digits(text, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        fraction = Digits(text, i + 1);
        // Steps over the point and its digits; the point counts even when no digit follows.
        i += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const std::size_t exponent = Digits(text, i);
        if (exponent == 0) return false;
        i += exponent;
    }
    return i == text.size();
}

// Empty when `text` is an integer an int holds, else what is wrong.
std::string IntegerProblem(const std::string& text) {
    if (!IsDecimalInteger(text)) return "expected an integer, got " + Excerpt(text);
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise be
    // taken for this call's.
    errno = 0;
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    // ERANGE catches what overflows long long. The two comparisons catch what fits there but not
    // in an int, such as 3000000000 with a 32-bit int.
    if (errno == ERANGE || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        return Excerpt(text) + " does not fit an int";
    }
    return {};
}

std::string NumberProblem(const std::string& text) {
    if (!IsDecimalNumber(text)) return "expected a number, got " + Excerpt(text);
    const double v = std::strtod(text.c_str(), nullptr);
    // Written as a negated <= so that NaN would fail as well. An overflowing text such as 1e999
    // reads as infinity and is refused here.
    if (!(std::abs(v) <= kMaxScriptNumber)) {
        return Excerpt(text) + " is out of range (numbers go up to " + FormatValue(kMaxScriptNumber) + " in size)";
    }
    return {};
}

// Byte offset of the first byte that is not part of well-formed UTF-8, or npos.
std::size_t BadUtf8At(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned min = 0;
        // The lead byte gives the sequence length, and min is the smallest code point that needs
        // that length.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its lead byte.
        if (i + length > text.size()) return i;
        // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four. Each following byte then adds six bits.
        unsigned code = c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, values past the Unicode range and surrogates. The bytes C0 80,
        // for example, decode to 0, which is below the two-byte minimum of 0x80.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return std::string_view::npos;
}

const char* ShapeName(ArgShape shape) {
    switch (shape) {
        case ArgShape::Word: return "a bare word";
        case ArgShape::Text: return "a word or a quoted string";
        case ArgShape::Quoted: return "a quoted string";
        case ArgShape::Integer: return "an integer";
        case ArgShape::Number: return "a number";
        case ArgShape::Bool: return "true or false";
        case ArgShape::Literal: return "a value";
        case ArgShape::Selector: return "a selector";
    }
    return "an argument";
}

// Empty when `token` has the shape, else what is wrong.
std::string CheckShape(ArgShape shape, const ScriptToken& token) {
    // A helper that knows more about the failure fills detail, and that text then replaces the
    // general "expected ..., got ..." message.
    std::string detail;
    bool fits = false;
    switch (shape) {
        case ArgShape::Word: fits = !token.quoted; break;
        case ArgShape::Text: fits = true; break;
        case ArgShape::Quoted: fits = token.quoted; break;
        case ArgShape::Integer:
            // A quoted "5" is a string and not an integer. Leaving detail empty here selects the
            // general message, which shows the quotes.
            detail = token.quoted ? std::string() : IntegerProblem(token.text);
            fits = !token.quoted && detail.empty();
            break;
        case ArgShape::Number:
            detail = token.quoted ? std::string() : NumberProblem(token.text);
            fits = !token.quoted && detail.empty();
            break;
        case ArgShape::Bool: fits = !token.quoted && (token.text == "true" || token.text == "false"); break;
        case ArgShape::Literal: fits = ParseLiteral(token, detail).has_value(); break;
        case ArgShape::Selector: fits = Selector::Parse(token.text, token.quoted, detail).has_value(); break;
    }
    if (fits) return {};
    if (!detail.empty()) return detail;
    const std::string shown = token.quoted ? "\"" + Excerpt(token.text) + "\"" : Excerpt(token.text);
    return std::string("expected ") + ShapeName(shape) + ", got " + shown;
}

std::string CountMessage(const CommandSpec& spec, std::size_t given) {
    const std::size_t most = spec.args.size();
    // The optional arguments are part of args, so optionalArgs must not exceed its size or this
    // unsigned subtraction wraps. Five arguments with three optional read as "2 to 5 arguments".
    const std::size_t least = most - spec.optionalArgs;
    std::string wanted = least == most ? std::to_string(most) : std::to_string(least) + " to " + std::to_string(most);
    return spec.name + " takes " + wanted + (most == 1 ? " argument" : " arguments") + ", got " +
           std::to_string(given);
}

void AppendNumber(std::string& out, double v) {
    char buffer[32];
    // Seven significant digits hide float noise: 0.1f widened to double prints as 0.1. The longest
    // such text fits well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%.7g", v);
    out += buffer;
}

// Appends recursively so that floats nested in arrays and objects get the short form too.
// Integers, strings, booleans and null go through dump(), so strings keep their quotes and
// escapes.
void Format(const nlohmann::json& value, std::string& out) {
    if (value.is_number_float()) {
        AppendNumber(out, value.get<double>());
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            Format(value[i], out);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += nlohmann::json(it.key()).dump() + ": ";
            Format(it.value(), out);
        }
        out += '}';
    } else {
        out += value.dump();
    }
}

}  // namespace

// --- the table ----------------------------------------------------------------

CommandRegistry& CommandRegistry::Instance() {
    static CommandRegistry* registry = [] {
        auto* r = new CommandRegistry();  // lives for the process: static initialisers of other files use it
        // The new table is passed in directly, because a call to Instance() from here would
        // re-enter the initialisation of the static that is still running.
        AddBuiltinCommands(*r);
        return r;
    }();
    return *registry;
}

void CommandRegistry::Add(CommandSpec spec) {
    // The key is a copy of its own, so the stored spec keeps its name, which Command later reads.
    // Adding a name that already exists replaces the earlier spec.
    std::string name = spec.name;
    commands_[std::move(name)] = std::move(spec);
}

void CommandRegistry::Remove(std::string_view name) {
    auto it = commands_.find(name);
    if (it != commands_.end()) commands_.erase(it);
}

// The pointer refers into the table, so it must not be used after that command is removed.
const CommandSpec* CommandRegistry::Find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

// True when a registered name continues after `word` with a space. With "expect active-self"
// registered, "expect" qualifies but "exp" does not. Command uses this to decide how much of an
// unknown command to quote.
bool CommandRegistry::IsPrefixWord(std::string_view word) const {
    for (const auto& [name, spec] : commands_) {
        if (name.size() > word.size() && name.compare(0, word.size(), word) == 0 && name[word.size()] == ' ') {
            return true;
        }
    }
    return false;
}

// --- tokens -------------------------------------------------------------------

bool TokenizeLine(std::string_view line, std::vector<ScriptToken>& tokens, std::string& error) {
    // After a failure the tokens read so far are still in the vector, so callers must look at the
    // result first.
    tokens.clear();
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (true) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i >= n) return true;
        // At the start of a line # opens a comment whatever follows it. Later it does so only when
        // a blank or the line's end comes next, so an argument such as #3 survives.
        if (line[i] == '#' && (tokens.empty() || i + 1 == n || IsBlank(line[i + 1]))) return true;

        ScriptToken token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i];
                // Just these two pairs are escapes. A backslash before anything else stays in the
                // text, so \n remains two characters.
                if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                } else if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += c;
                    ++i;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return false;
            }
            // Text glued to a closing quote, as in "a"b, is an error and does not become a second
            // token.
            if (i < n && !IsBlank(line[i])) {
                error = "expected a blank after the closing quote of \"" + token.text + "\"";
                return false;
            }
        } else {
            // Blanks end a bare token only outside brackets, so [1, 2] is one token. A ] with no
            // open [ is an ordinary character.
            int depth = 0;
            while (i < n && (depth > 0 || !IsBlank(line[i]))) {
                const char c = line[i];
                if (c == '[') {
                    ++depth;
                } else if (c == ']' && depth > 0) {
                    --depth;
                } else if (c == '"') {
                    if (depth == 0) {
                        error = "unexpected quote after " + token.text;
                        return false;
                    }
                    // Kept raw inside brackets; the value parser reads it as JSON.
                    token.text += c;
                    // The whole string is consumed here, so brackets inside it do not change the
                    // depth: in ["a ]", 2] only the last ] closes the token.
                    ++i;
                    bool closed = false;
                    while (i < n) {
                        token.text += line[i];
                        // An escaped character is copied together with its backslash, so \" does
                        // not end the string.
                        if (line[i] == '\\' && i + 1 < n) {
                            token.text += line[i + 1];
                            i += 2;
                            continue;
                        }
                        if (line[i++] == '"') {
                            closed = true;
                            break;
                        }
                    }
                    if (!closed) {
                        error = "unterminated string";
                        return false;
                    }
                    continue;
                }
                token.text += c;
                ++i;
            }
            if (depth > 0) {
                error = "unterminated [ in " + token.text;
                return false;
            }
        }
        tokens.push_back(std::move(token));
    }
}

// --- the script -----------------------------------------------------------------

namespace {

// Shared blocks of a script: `include "FILE" NAME=VALUE ...` reads FILE (beside the
// including file) in its place, with each {NAME} in it replaced by VALUE.
constexpr int kMaxIncludeDepth = 8;
// One mebibyte for each included file.
constexpr std::uintmax_t kMaxIncludeBytes = 1 << 20;
constexpr std::size_t kMaxIncludedLines = 200'000;  // in all, so includes of includes cannot fan out for ever

// What Parse needs to know about the text it is reading. Each include gets a new one, while the
// Parser itself is shared.
struct Source {
    std::filesystem::path file;  // empty for script text with no file: it may not include
    // The transparent comparator lets Substitute look names up by string_view without building a
    // string.
    std::map<std::string, std::string, std::less<>> values;
    std::string from;  // "part.roomy:3: " chain for lines an include brought in, else empty
    int outerLine = 0;  // the line of the outermost include, for messages
    int depth = 0;
};

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// The line with every {NAME} replaced; empty `missing` unless one was not given.
std::string Substitute(std::string_view line, const Source& source, std::string& missing) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        // Only a brace followed by a name and a closing brace is a placeholder. Anything else,
        // such as {} or {"a": 1}, is copied as it stands, so JSON objects pass through.
        if (line[i] == '{' && i + 1 < line.size() && IsNameStart(line[i + 1])) {
            std::size_t j = i + 1;
            while (j < line.size() && IsNameChar(line[j])) ++j;
            if (j < line.size() && line[j] == '}') {
                const std::string_view name = line.substr(i + 1, j - i - 1);
                auto it = source.values.find(name);
                if (it == source.values.end()) {
                    missing = std::string(name);
                    return {};
                }
                out += it->second;
                // Continues after the closing brace, so an inserted value is not scanned for
                // placeholders again. With X=3, "[{X}, 1]" becomes "[3, 1]".
                i = j + 1;
                continue;
            }
        }
        out += line[i++];
    }
    return out;
}

// One instance reads a script and everything it includes. Commands from all of them are appended
// to script_ in reading order, linesRead_ adds up across the includes, and the first failure ends
// the whole parse through the false results.
class Parser {
public:
    Parser(const CommandRegistry& registry, ParsedScript& script) : registry_(registry), script_(script) {}

    // False with the script's error set.
    bool Parse(std::string_view text, const Source& source) {
        int lineNumber = 0;
        std::size_t start = 0;
        // The <= gives a last line without a newline its turn, and makes empty text one empty
        // line. It still ends, because start becomes size + 1 after the last line.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            ++lineNumber;
            // Errors and commands inside an include carry the line of the outermost include in the
            // main script; the line within the included file goes into `where`.
            const int at = source.depth == 0 ? lineNumber : source.outerLine;
            const std::string where = source.from.empty() ? std::string()
                                                          : source.from + std::to_string(lineNumber) + ": ";
            if (source.depth > 0 && ++linesRead_ > kMaxIncludedLines) {
                return Fail(at, where + "the script and its includes are longer than " +
                                    std::to_string(kMaxIncludedLines) + " lines");
            }
            // Checked before substitution. Inserted values come from include lines that have
            // already passed this same check. The reported byte counts from 1 within the line.
            if (const std::size_t bad = BadUtf8At(line); bad != std::string_view::npos) {
                return Fail(at, where + "the line is not UTF-8 text (byte " + std::to_string(bad + 1) + ")");
            }
            std::string substituted;
            // At depth 0 no values exist and braces stay as written.
            if (source.depth > 0) {
                std::string missing;
                substituted = Substitute(line, source, missing);
                if (!missing.empty()) return Fail(at, where + "{" + missing + "} is not given to this include");
                // The view now points at `substituted`, which lives until the end of this loop
                // pass. The tokens copy their text, so they do not depend on it.
                line = substituted;
            }

            std::string error;
            if (!TokenizeLine(line, tokens_, error)) return Fail(at, where + error);
            if (tokens_.empty()) continue;
            if (tokens_[0].quoted) {
                return Fail(at, where + "a command starts with a word, not \"" + tokens_[0].text + "\"");
            }
            // Handled before the registry is asked, so a registered command of this name would
            // never be reached.
            if (tokens_[0].text == "include") {
                if (!Include(source, at, where)) return false;
                continue;
            }
            if (!Command(at, where)) return false;
        }
        return true;
    }

private:
    bool Fail(int line, std::string message) {
        script_.errorLine = line;
        script_.error = std::move(message);
        return false;
    }

    bool Include(const Source& source, int at, const std::string& where) {
        // The nested Parse below refills tokens_, so this method works on its own copy.
        const std::vector<ScriptToken> tokens = tokens_;
        if (tokens.size() < 2 || !tokens[1].quoted) return Fail(at, where + "include takes a \"FILE\" first");
        if (source.file.empty()) return Fail(at, where + "include works only in a script file");
        // The main script is depth 0, so a file at depth 7 may still include one at depth 8, and
        // that one may include nothing. This also ends a file that includes itself.
        if (source.depth >= kMaxIncludeDepth) {
            return Fail(at, where + "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
        }
        const std::filesystem::path name = tokens[1].text;
        if (name.empty() || name.is_absolute())
            return Fail(at, where + "include: \"" + Excerpt(tokens[1].text) + "\" must be a relative path");
        Source inner;
        // Resolved against the folder of the including file, so a nested include is looked up
        // beside the file that names it.
        inner.file = source.file.parent_path() / name;
        inner.depth = source.depth + 1;
        inner.outerLine = at;
        inner.from = where + tokens[1].text + ":";
        for (std::size_t t = 2; t < tokens.size(); ++t) {
            const ScriptToken& token = tokens[t];
            // The first = splits the token, so A=b=c sets A to "b=c".
            const std::size_t equals = token.text.find('=');
            const bool named = !token.quoted && equals != std::string::npos && equals > 0 &&
                               IsNameStart(token.text[0]) &&
                               std::all_of(token.text.begin(),
                                           token.text.begin() + static_cast<std::ptrdiff_t>(equals), IsNameChar);
            const std::string value = named ? token.text.substr(equals + 1) : std::string();
            // These characters could open a string, a bracket group or a placeholder once
            // inserted. Blanks need no test, because a bare token can hold them only inside
            // brackets, which are refused here.
            if (!named || value.empty() || value.find_first_of("[]{}\"\\") != std::string::npos) {
                return Fail(
                    at, where +
                            "include: expected NAME=VALUE (a value without blanks, quotes, brackets or braces), got " +
                            Excerpt(token.text));
            }
            // A repeated name keeps its last value. Values are not inherited from the including
            // file, which has to pass them on as X={X}; its own substitution has filled that in
            // before this point.
            inner.values[token.text.substr(0, equals)] = value;
        }
        std::string text;
        if (const std::string problem = ReadPart(inner.file, text); !problem.empty()) {
            return Fail(at, where + "include \"" + Excerpt(tokens[1].text) + "\": " + problem);
        }
        return Parse(text, inner);
    }

    static std::string ReadPart(const std::filesystem::path& file, std::string& text) {
        std::error_code ec;
        // The error code form returns false for a missing path instead of throwing. Folders are
        // refused here too.
        if (!std::filesystem::is_regular_file(file, ec)) return "not a file";
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec) return "cannot read it";
        if (size > kMaxIncludeBytes) return "larger than " + std::to_string(kMaxIncludeBytes) + " bytes";
        std::ifstream in(file, std::ios::binary);
        if (!in) return "cannot read it";
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The file may have grown between the size query and the read, so the limit is tested
        // again on what was actually read.
        if (text.size() > kMaxIncludeBytes) return "larger than " + std::to_string(kMaxIncludeBytes) + " bytes";
        return {};
    }

    bool Command(int at, const std::string& where) {
        ScriptCommand command;
        command.line = at;
        command.from = where;
        // The longest run of leading words that names a command: "expect active-self", "set prefs".
        std::size_t words = 0;
        while (words < tokens_.size() && !tokens_[words].quoted) ++words;
        const CommandSpec* spec = nullptr;
        std::size_t used = words;
        // Tries the longest name first and drops a word each round. For `expect active-self Door`
        // it tries all three words, then finds "expect active-self" with used at 2, which leaves
        // Door as the argument. A shorter registered name therefore never hides a longer one.
        for (; used > 0; --used) {
            std::string name = tokens_[0].text;
            for (std::size_t w = 1; w < used; ++w) name += " " + tokens_[w].text;
            spec = registry_.Find(name);
            if (spec) break;
        }
        if (!spec) {
            // The second word is quoted only if the first one begins some registered name, so a
            // mistyped "expect foo" is shown whole, while an unknown single-word command is shown
            // without its argument.
            const bool twoWords = tokens_.size() >= 2 && !tokens_[1].quoted && registry_.IsPrefixWord(tokens_[0].text);
            return Fail(at, where + "unknown command \"" + tokens_[0].text +
                                (twoWords ? " " + tokens_[1].text : std::string()) + "\"");
        }
        command.name = spec->name;
        command.args.assign(tokens_.begin() + static_cast<std::ptrdiff_t>(used), tokens_.end());

        const std::size_t most = spec->args.size();
        // The lower bound is tested by addition to stay clear of unsigned wrap-around. With five
        // arguments of which three are optional, two pass (2 + 3 is not below 5) and one fails.
        if (command.args.size() > most || command.args.size() + spec->optionalArgs < most) {
            return Fail(at, where + CountMessage(*spec, command.args.size()));
        }
        // Shapes are matched by position, so the arguments left out are the last ones.
        for (std::size_t a = 0; a < command.args.size(); ++a) {
            const std::string problem = CheckShape(spec->args[a], command.args[a]);
            if (!problem.empty()) return Fail(at, where + command.name + ": " + problem);
        }
        // Runs after the count and shape checks so that it can rely on them: CheckMonkey calls
        // std::stoll without a guard, because an Integer argument is already known to fit an int.
        if (spec->check) {
            const std::string problem = spec->check(command);
            if (!problem.empty()) return Fail(at, where + command.name + ": " + problem);
        }
        // Reached only by a command that passed every check. Commands before a failing line stay
        // in the list, so a caller must test the script's error before running them.
        script_.commands.push_back(std::move(command));
        return true;
    }

    const CommandRegistry& registry_;
    ParsedScript& script_;
    std::vector<ScriptToken> tokens_;
    std::size_t linesRead_ = 0;
};

}  // namespace

ParsedScript ParseScript(std::string_view text, const CommandRegistry& registry) {
    // The empty path marks text that has no file, which makes Include refuse.
    return ParseScriptFile(text, {}, registry);
}

ParsedScript ParseScriptFile(std::string_view text, const std::filesystem::path& file,
                             const CommandRegistry& registry) {
    ParsedScript script;
    Source source;
    source.file = file;
    // The result can be dropped, because a failure is already recorded in the script.
    Parser(registry, script).Parse(text, source);
    return script;
}

// --- values ---------------------------------------------------------------------

std::optional<nlohmann::json> ParseLiteral(const ScriptToken& token, std::string& error) {
    // Quoting forces a string: "5" in quotes stays text, while a bare 5 goes to the JSON parser
    // below.
    if (token.quoted) return nlohmann::json(token.text);
    const std::string& t = token.text;
    std::string parseError;
    if (std::optional<nlohmann::json> parsed = engine::ParseJsonText(t, parseError)) return parsed;
    // Tells a broken value from a plain word once JSON parsing has failed. 1.2.3 starts like a
    // number and becomes an error, while Door or a lone - becomes a string.
    const bool looksNumeric = !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '.' ||
                                             ((t[0] == '-' || t[0] == '+') && t.size() > 1 &&
                                              ((t[1] >= '0' && t[1] <= '9') || t[1] == '.')));
    // front() needs a character, and TokenizeLine gives every bare token at least one.
    if (looksNumeric || t.front() == '[' || t.front() == '{') {
        error = "malformed value " + Excerpt(t) + " (" + Excerpt(parseError) + ")";
        return std::nullopt;
    }
    return nlohmann::json(t);
}

std::string OutputPathProblem(const std::string& file) {
    if (file.empty()) return "the file name is empty";
    const std::filesystem::path path(file);
    // On Windows a path can have a drive or a leading slash without being absolute, such as
    // C:file, so both are tested separately.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return "\"" + Excerpt(file) + "\" is absolute; name a file inside the data directory";
    }
    // The test works on the text alone and refuses ".." in any position, even where a/../b would
    // stay inside.
    for (const auto& part : path) {
        if (part == "..")
            return "\"" + Excerpt(file) + "\" climbs out with \"..\"; name a file inside the data directory";
    }
    // A trailing slash leaves the file name empty, as in "shots/".
    if (!path.has_filename() || path.filename() == ".") return "\"" + Excerpt(file) + "\" names a folder, not a file";
    // The game's own files, and the temporary and kept-aside copies named after them.
    const std::string top = path.begin()->string();
    for (const char* own :
         {engine::PreferenceStore::kFileName, engine::SettingsStore::kFileName, engine::DeviceId::kFileName,
          engine::GoogleAnalytics::kLogFile, engine::GoogleAnalytics::kQueueFile}) {
        // rfind from position 0 is a starts-with test, so a longer name that begins with one of
        // these is refused too.
        if (top.rfind(own, 0) == 0) {
            return "\"" + Excerpt(file) + "\" is the game's own file " + own + "; name another file";
        }
    }
    return {};
}

// The ready-made `check` for commands whose first argument is an output file; the screenshot
// command registers it.
std::string CheckOutputPath(const ScriptCommand& command) {
    return command.args.empty() ? std::string() : OutputPathProblem(command.args[0].text);
}

bool ValuesMatch(const nlohmann::json& expected, const nlohmann::json& found) {
    if (expected.is_number() && found.is_number()) {
        const double a = expected.get<double>();
        const double b = found.get<double>();
        // The tolerance scales with the expected value but never drops below 1e-4: expecting 1000
        // allows a difference of 0.1, and expecting 0 allows 0.0001.
        return std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(a));
    }
    if (expected.is_array()) {
        if (!found.is_array() || found.size() != expected.size()) return false;
        // Elements are compared in order, and nested numbers get the same tolerance through the
        // recursion.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!ValuesMatch(expected[i], found[i])) return false;
        }
        return true;
    }
    if (expected.is_object()) {
        // With equal sizes, finding every expected key means that neither side has an extra one.
        if (!found.is_object() || found.size() != expected.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto other = found.find(it.key());
            if (other == found.end() || !ValuesMatch(it.value(), *other)) return false;
        }
        return true;
    }
    if (expected.is_number() || found.is_number()) return false;  // true is not 1 here
    return expected == found;
}

// Meant for display: [1.0, 0.25] comes out as [1, 0.25], and digits past the seventh are lost.
std::string FormatValue(const nlohmann::json& value) {
    std::string out;
    Format(value, out);
    return out;
}

}  // namespace roomy
