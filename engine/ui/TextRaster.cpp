#include "engine/ui/TextRaster.h"

#include <algorithm>

#include "engine/ui/FontCache.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Coverage into alpha; where two glyphs overlap the stronger one wins.
void Blit(const Glyph& glyph, int x0, int y0, Image& image) {
    for (int gy = 0; gy < glyph.rows; ++gy) {
        const int y = y0 + gy;
        if (y < 0 || y >= image.height) continue;
        const std::uint8_t* row = glyph.coverage.data() + static_cast<std::size_t>(gy) * glyph.width;
        const int from = std::max(0, -x0);
        const int to = std::min(glyph.width, image.width - x0);
        for (int gx = from; gx < to; ++gx) {
            std::uint8_t& alpha = image.PixelData(x0 + gx, y)[3];
            alpha = std::max(alpha, row[gx]);
        }
    }
}

int AlignOffset(HorizontalAlign align, int blockWidth, int lineWidth) {
    switch (align) {
        case HorizontalAlign::Center: return std::max(0, (blockWidth - lineWidth) / 2);
        case HorizontalAlign::Right: return std::max(0, blockWidth - lineWidth);
        default: return 0;
    }
}

}  // namespace

std::shared_ptr<const Image> RasterizeText(const TextStyle& style) {
    if (style.text.empty()) return nullptr;
    FontFace* font = FontCache::Get(style.bold, style.pixelSize);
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
    const int height = std::max(bottom - top, lineSkip) + lineSkip * (static_cast<int>(lines.size()) - 1);

    auto image = std::make_shared<Image>(width, height, Image::Format::RGBA32);
    image->Fill({255, 255, 255, 0});  // white everywhere, so filtering at the edges adds no dark fringe
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const int x = AlignOffset(style.align, width, line.Width()) - line.minX;
        const int y = static_cast<int>(i) * lineSkip - line.minY + font->Ascent();
        for (const PlacedGlyph& placed : line.glyphs) {
            Blit(*placed.glyph, x + placed.pen + placed.glyph->left, y - placed.glyph->top, *image);
        }
    }
    return image;
}

}  // namespace engine
