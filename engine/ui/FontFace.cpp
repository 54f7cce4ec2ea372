/*
 * Wraps one FreeType face at one pixel size. Open sets the size and line metrics, GlyphFor
 * rasterises a character on first use and keeps the result, and Kerning adjusts pairs of those
 * glyphs. Line metrics are whole pixels, while advances and kerning stay in 26.6 units, 64 to a
 * pixel. The library passed to Open has to outlive the face.
 */
#include "engine/ui/detail/FontFace.h"

#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {
namespace {

// 26.6 to whole pixels, towards +infinity.
int Ceil26(FT_Long value) { return static_cast<int>(((value + 63) & -64) / 64); }

std::string Describe(FT_Error error) {
    const char* text = FT_Error_String(error);
    // FT_Error_String gives null when FreeType was built without its error texts.
    return text ? text : "FreeType error " + std::to_string(error);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_Library library, const std::string& file, int pixelSize,
                                         std::string& error) {
    if (pixelSize <= 0) {
        error = "the size must be positive";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_Error e = FT_New_Face(library, file.c_str(), 0, &face)) {
        error = Describe(e);
        return nullptr;
    }
    // From here the FontFace owns the face, so the early returns below also close it.
    std::unique_ptr<FontFace> font(new FontFace(face));
    if (!FT_IS_SCALABLE(face)) {
        error = "not a scalable font";
        return nullptr;
    }
    // 72 dpi: points are pixels.
    if (FT_Error e = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0)) {
        error = Describe(e);
        return nullptr;
    }
    // The design metrics, not the size's grid-fitted ones, so labels keep the
    // heights panels and buttons were laid out around.
    const FT_Fixed scale = face->size->metrics.y_scale;
    // y_scale turns font units into 26.6 pixels. With 2048 units to the em at 16 pixels, an
    // ascender of 2000 is 15.625 and becomes 16; a descent of -3.2 becomes -3.
    font->ascent_ = Ceil26(FT_MulFix(face->ascender, scale));
    font->descent_ = Ceil26(FT_MulFix(face->descender, scale));
    // Rounded as one sum, so it can differ from ascent_ - descent_.
    font->height_ = Ceil26(FT_MulFix(face->ascender - face->descender, scale));
    font->lineSkip_ = Ceil26(FT_MulFix(face->height, scale));
    font->kerning_ = FT_HAS_KERNING(face);
    return font;
}

FontFace::FontFace(FT_Face face) : face_(face) {}

FontFace::~FontFace() { FT_Done_Face(face_); }

const Glyph& FontFace::GlyphFor(char32_t character) {
    if (auto it = glyphs_.find(character); it != glyphs_.end()) return it->second;
    // The entry is made before loading, so a character that fails stays as an empty glyph and is
    // not tried again.
    Glyph& glyph = glyphs_[character];
    glyph.index = FT_Get_Char_Index(face_, character);
    if (glyph.index == 0 && fallback_ && fallback_ != this) {
        glyph = fallback_->GlyphFor(character);
        // The index belongs to the fallback's face; 0 makes Kerning skip this glyph.
        glyph.index = 0;
        return glyph;
    }
    // A glyph FreeType cannot load or render draws as nothing and takes no room.
    if (FT_Load_Glyph(face_, glyph.index, FT_LOAD_DEFAULT) != 0) return glyph;
    // FreeType reuses this slot for the next load, so the pixels have to be copied out.
    FT_GlyphSlot slot = face_->glyph;
    glyph.advance = slot->metrics.horiAdvance;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return glyph;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        // With a negative pitch the buffer starts at the bottom row: for 3 rows and a pitch of -8,
        // the top row is at buffer + 16.
        const unsigned char* row = bitmap.pitch >= 0
                                       ? bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch
                                       : bitmap.buffer -
                                             static_cast<std::ptrdiff_t>(glyph.rows - 1 - y) * bitmap.pitch;
        if (glyph.width > 0)
            std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width, row, glyph.width);
    }
    return glyph;
}

long FontFace::Kerning(const Glyph& left, const Glyph& right) const {
    if (!kerning_ || left.index == 0 || right.index == 0) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, left.index, right.index, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return delta.x;
}

}  // namespace engine
