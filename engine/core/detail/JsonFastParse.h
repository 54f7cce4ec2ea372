#pragma once
// A quicker reader for JSON text, RapidJSON's, that builds the same value as
// nlohmann::json::parse: the same types (unsigned, signed or float numbers), the
// same numbers (read from their text as nlohmann reads them), the last of
// duplicate keys. It declines (nullopt) where nlohmann would refuse too (malformed
// text, comments, ill-formed UTF-8, numbers beyond a double), on numbers below a
// double's smallest, and on nesting deeper than `maxDepth`; the caller then
// parses with nlohmann, whose messages the content checks quote.
//
// nlohmann's own parser keeps every token's characters for its messages and
// grows each array one element at a time; this one builds each container once
// its members are read, so arrays are sized once.
#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/detail/JsonText.h"

namespace engine {

std::optional<nlohmann::json> ParseJsonFast(std::string_view text, int maxDepth = kMaxJsonDepth);

// For text that is exactly {"<key>": [element, ...]}: hands each element to
// `each` as soon as it is read, so the whole document never exists at once.
// False as soon as the text turns out to be anything else or anything
// ParseJsonFast declines; elements handed out before that stay handed out.
bool ReadJsonArrayMembersFast(std::string_view text, std::string_view key,
                              const std::function<void(const nlohmann::json&)>& each);

}  // namespace engine
