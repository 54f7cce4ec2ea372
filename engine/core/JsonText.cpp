#include "engine/core/detail/JsonText.h"

#include "engine/core/detail/JsonFastParse.h"

namespace engine {
namespace {

// Byte offset where the nesting first goes deeper than `maxDepth`, or npos.
// The parser itself keeps no limit, and the values it builds are copied and
// destroyed recursively.
std::size_t TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The parser's messages quote the token they stopped at, however long.
constexpr std::size_t kParseMessageLength = 160;

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error, int maxDepth) {
    // Well-formed text within the limit takes the quick path, which keeps the limit itself;
    // only the rest is scanned for depth before nlohmann parses it and words its errors.
    if (std::optional<nlohmann::json> document = ParseJsonFast(text, maxDepth)) return document;
    if (const std::size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos) {
        error = "arrays and objects nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                std::to_string(at + 1) + ")";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = "malformed JSON: " + TextExcerpt(e.what(), kParseMessageLength);
    } catch (const nlohmann::json::exception& e) {
        // out_of_range.406: a number beyond a double, such as 1e400
        error = "bad JSON value: " + TextExcerpt(e.what(), kParseMessageLength);
    }
    return std::nullopt;
}

std::string TextExcerpt(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) --limit;  // whole UTF-8 characters
    text.resize(limit);
    return text + "...";
}

std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit) {
    return TextExcerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), limit);
}

}  // namespace engine
