#pragma once
// Text to pixels with FreeType: white glyphs with coverage in alpha, so a quad's
// colour tints them without drawing the text again.
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/ui/FontCache.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

struct TextStyle {
    std::string text;
    int pixelSize = 14;
    bool bold = false;
    FontRole font = FontRole::Text;
    HorizontalAlign align = HorizontalAlign::Left;  // of the lines within a wrapped block
    int wrapWidth = 0;  // pixels; 0 breaks at newlines only
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A new RGBA image of the text, top row first, as wide as its widest line (each
// line aligned inside that width; the caller places the block), as high as one
// line plus the font's line skip for each further line. Null for empty text or
// when the font cannot be opened.
std::shared_ptr<const Image> RasterizeText(const TextStyle& style);

}  // namespace engine
