/*
 * Opens each font file once per pixel size and hands out the same TTF_Font afterwards. SDL_ttf is
 * started by the first Get that needs it and shut down when the cache is cleared or destroyed. The
 * cache owns the fonts, so callers must not close them.
 */
#include "engine/ui/FontCache.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include <SDL2/SDL_ttf.h>

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Key = std::pair<std::string, int>;  // file, pixel size

struct Fonts {
    std::map<Key, TTF_Font*> open;
    std::set<Key> failed;  // reported once, not retried every frame
    ~Fonts() { CloseAll(); }
    void CloseAll() {
        // Fonts must be closed before TTF_Quit, which ends the library they belong to.
        for (auto& [key, font] : open) TTF_CloseFont(font);
        open.clear();
        failed.clear();
        if (TTF_WasInit()) TTF_Quit();
    }
};

Fonts& State() {
    static Fonts fonts;
    return fonts;
}

}  // namespace

std::filesystem::path FontCache::FontPath(bool bold) {
    return ContentDirectory() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

TTF_Font* FontCache::Get(bool bold, int pixelSize) {
    Fonts& fonts = State();
    const Key key{FontPath(bold).string(), pixelSize};
    if (auto it = fonts.open.find(key); it != fonts.open.end()) return it->second;
    if (fonts.failed.count(key)) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        fonts.failed.insert(key);
        Log::Error(std::string("Text cannot be drawn: SDL2_ttf did not start: ") + TTF_GetError());
        return nullptr;
    }
    // A size of 0 or less never reaches SDL_ttf, so the message below gives its own reason instead
    // of TTF_GetError.
    TTF_Font* font = pixelSize > 0 ? TTF_OpenFont(key.first.c_str(), pixelSize) : nullptr;
    if (!font) {
        fonts.failed.insert(key);
        Log::Error("Font \"" + key.first + "\" at " + std::to_string(pixelSize) +
                   " px cannot be opened: " + (pixelSize > 0 ? TTF_GetError() : "the size must be positive"));
        return nullptr;
    }
    fonts.open[key] = font;
    return font;
}

// Pointers from earlier Get calls are invalid after this. Failures are forgotten too, so the next
// Get tries again.
void FontCache::Clear() { State().CloseAll(); }

}  // namespace engine
