/*
 * Breaks text into lines of positioned glyphs. LayOutText splits at newlines and sends non-empty
 * pieces to Wrap, or straight to Build when there is no wrap width; both fill lines through
 * LineBuilder, which tracks the pen and the extents. The lines hold pointers to the font's glyphs,
 * so the font must keep those in place while the lines are in use.
 */
#include "engine/ui/detail/TextLayout.h"

#include <algorithm>

#include "engine/ui/detail/FontFace.h"

namespace engine {
namespace {

// Rounds 26.6 fixed point down to whole pixels, below zero too: -1 gives -1, where plain division
// would give 0.
int Floor26(long value) { return static_cast<int>(value >= 0 ? value / 64 : -((-value + 63) / 64)); }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Adds glyphs to one line, keeping its measures.
class LineBuilder {
public:
    explicit LineBuilder(FontFace& font) : font_(font) { line_.maxY = font.Height(); }

    void Add(char32_t character) {
        const Glyph& glyph = font_.GlyphFor(character);
        if (previous_) pen_ += font_.Kerning(*previous_, glyph);
        previous_ = &glyph;
        // pen_ keeps its fraction, so rounding does not add up: with advances of 600 and no
        // kerning, the fourth glyph stands at 1800 / 64, rounded down to 28, not 27.
        const int at = Floor26(pen_);
        pen_ += glyph.advance;
        line_.glyphs.push_back({&glyph, at});
        if (glyph.width > 0 && glyph.rows > 0) {
            line_.minX = std::min(line_.minX, at + glyph.left);
            inkMaxX_ = std::max(inkMaxX_, at + glyph.left + glyph.width);
            line_.minY = std::min(line_.minY, font_.Ascent() - glyph.top);
            line_.maxY = std::max(line_.maxY, font_.Ascent() - glyph.top + glyph.rows);
        }
        // Covers both the pen, which trailing spaces move on, and ink that reaches past it.
        line_.maxX = std::max(inkMaxX_, Floor26(pen_));
    }
    int Width() const { return line_.Width(); }
    TextLine Take() { return std::move(line_); }

private:
    FontFace& font_;
    TextLine line_;
    const Glyph* previous_ = nullptr;
    long pen_ = 0;  // 26.6
    int inkMaxX_ = 0;
};

TextLine Build(FontFace& font, std::u32string_view characters) {
    LineBuilder builder(font);
    for (char32_t c : characters) builder.Add(c);
    return builder.Take();
}

// Splits one line without newlines at the wrap width.
void Wrap(FontFace& font, std::u32string_view text, int wrapWidth, std::vector<TextLine>& lines) {
    while (true) {
        LineBuilder builder(font);
        std::size_t fits = 0;
        while (fits < text.size()) {
            builder.Add(text[fits]);
            if (builder.Width() >= wrapWidth) break;
            ++fits;
        }
        if (fits == text.size()) {
            lines.push_back(builder.Take());
            return;
        }
        // After the last space that fits, or at the space that did not fit (the word
        // before it fits whole); else inside the word.
        std::size_t cut = std::max<std::size_t>(fits, 1);
        // cut is at least 1, so a width too narrow for one glyph still uses up a character and the
        // loop ends. If "ab c" fits and "d" does not, the search finds the space at index 2, cuts
        // at 3 and leaves "cd".
        if (!IsSpace(text[fits])) {
            for (std::size_t i = cut; i > 1; --i) {
                if (IsSpace(text[i - 1])) {
                    cut = i;
                    break;
                }
            }
        }
        // Built afresh, since builder already holds the character that did not fit.
        lines.push_back(Build(font, text.substr(0, cut)));
        text.remove_prefix(cut);
        // Spaces left at a break would indent the next line.
        while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
        if (text.empty()) return;
    }
}

}  // namespace

// Returns at least one line: empty text gives a single line without glyphs.
std::vector<TextLine> LayOutText(FontFace& font, std::u32string_view text, int wrapWidth) {
    std::vector<TextLine> lines;
    while (true) {
        const std::size_t end = std::min(text.find(U'\n'), text.size());
        const std::u32string_view line = text.substr(0, end);
        if (wrapWidth > 0 && !line.empty()) {
            Wrap(font, line, wrapWidth, lines);
        } else {
            lines.push_back(Build(font, line));
        }
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
        if (text.empty()) break;  // a final newline adds no line
    }
    return lines;
}

}  // namespace engine
