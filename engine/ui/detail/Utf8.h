#pragma once
// UTF-8 to code points for text layout. Labels come from content files and
// players' data, so a bad byte must not stop the text: it becomes U+FFFD.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Each malformed sequence (a stray continuation byte, a truncated or overlong
// sequence, a surrogate, a value above U+10FFFF) decodes to one U+FFFD and
// decoding resumes at the next byte that can start a character.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
