/*
 * Turns styled text into a white RGBA image whose alpha is the glyph coverage. RasterizeText gets
 * the font, lays out the lines, sizes a block from their extents and has Blit copy each glyph into
 * an alpha buffer, which is then widened to four channels. It returns null for empty text or when
 * the cache gives no font.
 */
#include "engine/ui/detail/TextRaster.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/FontCache.h"
#include "engine/ui/detail/FontFace.h"
#include "engine/ui/detail/TextLayout.h"
#include "engine/ui/detail/Utf8.h"

namespace engine {
namespace {

// Coverage into the block's alpha; where two glyphs overlap the stronger one wins.
void Blit(const Glyph& glyph, int x0, int y0, int width, int height, std::vector<std::uint8_t>& alpha) {
    // Clips the glyph to the block: at x0 = 7 in a block 10 wide, a glyph 5 wide copies columns 0
    // to 2, and at x0 = -2 it starts from column 2.
    const int from = std::max(0, -x0);
    const int to = std::min(glyph.width, width - x0);
    for (int gy = std::max(0, -y0); gy < std::min(glyph.rows, height - y0); ++gy) {
        const std::uint8_t* source = glyph.coverage.data() + static_cast<std::size_t>(gy) * glyph.width;
        std::uint8_t* row = alpha.data() + static_cast<std::size_t>(y0 + gy) * width;
        for (int gx = from; gx < to; ++gx) row[x0 + gx] = std::max(row[x0 + gx], source[gx]);
    }
}

int AlignOffset(HorizontalAlign align, int blockWidth, int lineWidth) {
    switch (align) {
        // The halved gap rounds down: a 61-pixel line in a block of 100 starts at 19.
        case HorizontalAlign::Center: return std::max(0, (blockWidth - lineWidth) / 2);
        case HorizontalAlign::Right: return std::max(0, blockWidth - lineWidth);
        default: return 0;
    }
}

}  // namespace

std::shared_ptr<const Image> RasterizeText(const TextStyle& style) {
    if (style.text.empty()) return nullptr;
    FontFace* font = FontCache::Get(style.font, style.bold, style.pixelSize);
    if (!font) return nullptr;
    const std::vector<TextLine> lines = LayOutText(*font, DecodeUtf8(style.text), std::max(0, style.wrapWidth));

    int width = 1;  // a block of empty lines still takes its height
    int top = 0, bottom = font->Height();
    for (const TextLine& line : lines) {
        width = std::max(width, line.Width());
        top = std::min(top, line.minY);
        bottom = std::max(bottom, line.maxY);
    }
    const int lineSkip = font->LineSkip();
    // Three lines with an extent of 20 and a skip of 18 take 20 + 18 * 2 = 56 rows. LayOutText
    // returns at least one line, so the factor does not go negative.
    const int height = std::max(bottom - top, lineSkip) + lineSkip * (static_cast<int>(lines.size()) - 1);

    // Starts zeroed, so pixels that no glyph touches stay transparent.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        // Subtracting minX moves ink that starts left of the origin, say at -2, onto the line's
        // aligned edge.
        const int x = AlignOffset(style.align, width, line.Width()) - line.minX;
        const int y = static_cast<int>(i) * lineSkip - line.minY + font->Ascent();
        for (const PlacedGlyph& placed : line.glyphs) {
            Blit(*placed.glyph, x + placed.pen + placed.glyph->left, y - placed.glyph->top, width, height, alpha);
        }
    }
    // White everywhere, so filtering at the glyphs' edges adds no dark fringe.
    std::vector<std::uint8_t> pixels(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        pixels[4 * i] = pixels[4 * i + 1] = pixels[4 * i + 2] = 255;
        pixels[4 * i + 3] = alpha[i];
    }
    return std::make_shared<Image>(width, height, Image::Format::RGBA32, std::move(pixels));
}

}  // namespace engine
