#pragma once
// A quicker reader for well-formed JSON text that builds the same value as
// nlohmann::json::parse: the same types (unsigned, signed or float numbers),
// the same numbers, the last of duplicate keys. It declines (nullopt) on
// anything it does not take on itself: malformed text, "\u" escapes, comments,
// numbers outside the 64-bit integers or a double's normal range, nesting
// deeper than kMaxJsonDepth. The caller
// then parses with nlohmann, whose messages the content checks quote.
//
// nlohmann's own parser keeps every token's characters for its messages and
// grows each array one element at a time; content files are mostly small
// objects and short arrays, so this one scans in place and sizes arrays once.
#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<nlohmann::json> ParseJsonFast(std::string_view text);

// For text that is exactly {"<key>": [element, ...]}: hands each element to
// `each` as soon as it is read, so the whole document never exists at once.
// False as soon as the text turns out to be anything else or anything
// ParseJsonFast declines; elements handed out before that stay handed out.
bool ReadJsonArrayMembersFast(std::string_view text, std::string_view key,
                              const std::function<void(const nlohmann::json&)>& each);

}  // namespace engine
