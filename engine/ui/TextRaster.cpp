/*
 * Renders a string through SDL2_ttf and copies the result into an Image with its own pixels, so no
 * SDL surface outlives the call. A failure at any SDL step gives null after an error line.
 */
#include "engine/ui/TextRaster.h"

#include <cstring>

#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/ui/FontCache.h"

namespace engine {

std::shared_ptr<const Image> RasterizeText(const TextStyle& style) {
    if (style.text.empty()) return nullptr;
    TTF_Font* font = FontCache::Get(style.bold, style.pixelSize);
    if (!font) return nullptr;
    // The alignment is a setting of the font, which the cache shares between callers, so it is set
    // before each render; otherwise the last caller's would apply.
    TTF_SetFontWrappedAlign(font, style.align == HorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                          : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, style.text.c_str(), white,
                                                         static_cast<Uint32>(style.wrapWidth > 0 ? style.wrapWidth
                                                                                                 : 0));
    if (!glyphs) {
        Log::Error("Text \"" + style.text + "\" cannot be drawn: " + TTF_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which the plain
    // copy below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) {
        Log::Error(std::string("Text cannot be converted to RGBA: ") + SDL_GetError());
        return nullptr;
    }
    auto image = std::make_shared<Image>(rgba->w, rgba->h, Image::Format::RGBA32);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because a surface's pitch may include padding beyond the
        // pixels.
        std::memcpy(image->PixelData(0, y), source + static_cast<std::size_t>(y) * rgba->pitch, image->RowBytes());
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
