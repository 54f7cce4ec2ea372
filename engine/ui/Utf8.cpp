/*
 * Decodes UTF-8 into code points without ever failing: a malformed sequence becomes one
 * replacement character and decoding goes on after it.
 */
#include "engine/ui/detail/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        char32_t smallest = 0;  // below it the sequence is overlong
        if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07, smallest = 0x10000;
        }
        int taken = 1;
        while (length > 0 && taken < length && i + taken < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + taken]))) {
            // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82, then
            // 0x20AC.
            value = (value << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool whole = length > 0 && taken == length;
        // Overlong forms such as C0 80, surrogates and values past 0x10FFFF are refused even when
        // every byte is in place.
        const bool valid = whole && value >= smallest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        out.push_back(valid ? value : kReplacementCharacter);
        // At least one byte is taken, so the loop always advances. The byte that broke a sequence
        // isn't consumed: E2 82 41 gives a replacement, then 'A'.
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

}  // namespace engine
