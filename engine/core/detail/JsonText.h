#pragma once
// Reading JSON that comes from outside the program (content files, scripts,
// stored preferences): every failure is an error message, never an exception
// or a stack overflow, and values quoted in messages stay short.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for any real content; shallow enough for the recursive code that
// copies, compares and writes values.
inline constexpr int kMaxJsonDepth = 256;

// The parsed value, or nullopt with `error` set: malformed text, a number a
// double cannot hold, or arrays and objects nested deeper than `maxDepth`.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth);

// `text` cut to at most `limit` bytes (whole UTF-8 characters) and "...".
std::string TextExcerpt(std::string text, std::size_t limit = 60);

// `value` as JSON text for a message, cut to about `limit` characters.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit = 60);

}  // namespace engine
