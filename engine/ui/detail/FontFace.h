#pragma once
// One font file opened with FreeType at one pixel size: the line metrics text
// layout needs and each glyph, hinted and rendered once, as 8-bit coverage.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// FreeType's own declarations: its headers stay inside this layer.
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace engine {

struct Glyph {
    unsigned index = 0;  // in the face; 0 is the face's missing-glyph box
    int left = 0;        // bitmap's left edge from the pen
    int top = 0;         // bitmap's top row above the baseline
    int width = 0;
    int rows = 0;
    long advance = 0;                    // 26.6 pixels
    std::vector<std::uint8_t> coverage;  // rows x width, top row first
};

class FontFace {
public:
    // The face, or null with `error` saying why the file cannot be used at that size.
    static std::unique_ptr<FontFace> Open(FT_Library library, const std::string& file, int pixelSize,
                                          std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Whole pixels, rounded outwards from the face's design metrics scaled to the
    // size: ascent above the baseline, descent below it (negative), height from
    // descent to ascent, and the distance between two lines' baselines.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return height_; }
    int LineSkip() const { return lineSkip_; }

    // A character this face lacks is drawn by the fallback face, if one is set,
    // and never kerned (its index is 0 here).
    const Glyph& GlyphFor(char32_t character);
    void SetFallback(FontFace* fallback) { fallback_ = fallback; }
    // The pair's kerning in 26.6 pixels; 0 when the face has none.
    long Kerning(const Glyph& left, const Glyph& right) const;

private:
    explicit FontFace(FT_Face face);

    FT_Face face_;
    FontFace* fallback_ = nullptr;
    bool kerning_ = false;
    int ascent_ = 0, descent_ = 0, height_ = 0, lineSkip_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
