#pragma once
// Text broken into lines and each line's glyphs placed on it: the pen moves by
// each glyph's hinted advance plus the pair's kerning, and a line measures from
// its leftmost ink to its rightmost ink or the pen's end, whichever is further
// (so trailing spaces count, and a line of one space is not empty).
#include <string_view>
#include <vector>

namespace engine {

class FontFace;
struct Glyph;

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    int pen = 0;  // whole pixels from the line's origin
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    int minX = 0;  // leftmost ink from the origin, <= 0
    int maxX = 0;
    int minY = 0;  // topmost ink below the line's top, <= 0 when a glyph rises above the ascent
    int maxY = 0;  // lowest ink below the line's top, at least the font's height
    int Width() const { return maxX - minX; }
};

// Lines break at '\n'. With wrapWidth > 0 a line also breaks before it would be
// wrapWidth pixels wide: after its last space, or, when its first word alone is
// too wide, inside that word (one character at least per line). A space that
// fits stays at the end of its line; the spaces after a break are dropped.
std::vector<TextLine> LayOutText(FontFace& font, std::u32string_view text, int wrapWidth);

}  // namespace engine
