/*
 * Maps a font role and weight to a file and keeps one FontFace for each path and pixel size,
 * together with the keys that failed. Get opens the wanted face and links it to the fallback of
 * the same size and weight, while Open does the caching and starts FreeType when needed. The cache
 * owns the faces, so pointers from Get are dead after Clear.
 */
#include "engine/ui/FontCache.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/detail/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/ui/detail/FontFace.h"

namespace engine {
namespace {

using Key = std::pair<std::string, int>;  // file, pixel size

struct Fonts {
    FT_Library library = nullptr;
    std::map<Key, std::unique_ptr<FontFace>> open;
    std::set<Key> failed;  // reported once, not retried every frame
    ~Fonts() { CloseAll(); }
    void CloseAll() {
        // Faces go before the library: FT_Done_FreeType frees any face still open, and ~FontFace
        // would then free it a second time.
        open.clear();
        failed.clear();
        if (library) FT_Done_FreeType(library);
        library = nullptr;
    }
};

Fonts& State() {
    static Fonts fonts;
    return fonts;
}

}  // namespace

std::filesystem::path FontCache::FontPath(FontRole role, bool bold) {
    const char* file = nullptr;
    switch (role) {
        case FontRole::Text: file = bold ? "Lato-Bold.ttf" : "Lato-Regular.ttf"; break;
        // Comfortaa's regular weight is too thin for titles over pictures.
        case FontRole::Display: file = "Comfortaa-Bold.ttf"; break;
        default: file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; break;
    }
    return ContentDirectory() / "fonts" / file;
}

FontFace* FontCache::Get(FontRole role, bool bold, int pixelSize) {
    FontFace* face = Open(FontPath(role, bold), pixelSize);
    // The fallback face is given no fallback here, so the search ends after one step.
    if (face && role != FontRole::Fallback) face->SetFallback(Open(FontPath(FontRole::Fallback, bold), pixelSize));
    return face;
}

FontFace* FontCache::Open(const std::filesystem::path& path, int pixelSize) {
    Fonts& fonts = State();
    const Key key{path.string(), pixelSize};
    if (auto it = fonts.open.find(key); it != fonts.open.end()) return it->second.get();
    if (fonts.failed.count(key)) return nullptr;
    if (!fonts.library) {
        if (FT_Error e = FT_Init_FreeType(&fonts.library)) {
            fonts.library = nullptr;
            // Only this key is marked as failed; another file or size tries to start FreeType
            // again.
            fonts.failed.insert(key);
            Log::Error("Text cannot be drawn: FreeType did not start (error " + std::to_string(e) + ")");
            return nullptr;
        }
    }
    std::string error;
    std::unique_ptr<FontFace> font = FontFace::Open(fonts.library, key.first, pixelSize, error);
    if (!font) {
        fonts.failed.insert(key);
        Log::Error("Font \"" + key.first + "\" at " + std::to_string(pixelSize) + " px cannot be opened: " + error);
        return nullptr;
    }
    // The map holds a unique_ptr, so the face's address stays the same as entries are added.
    return (fonts.open[key] = std::move(font)).get();
}

void FontCache::Clear() { State().CloseAll(); }

}  // namespace engine
