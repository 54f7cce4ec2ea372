#pragma once
// Text: a label drawn with the UI fonts inside its element's rectangle, wrapped
// to the rectangle's width and placed by its alignment. The raster is kept
// until the text, the size in pixels (fontSize times the canvas scale), the
// face, the alignment or the rectangle's width changes, and is then made anew
// as a new image (the renderer caches textures per image). The colour tints
// the raster, so changing it costs no new raster. Text does not take the
// pointer unless raycastTarget is set, so a button's label lets clicks through
// to the button.
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/detail/CountUp.h"
#include "engine/ui/detail/Graphic.h"
#include "engine/ui/detail/TextRaster.h"

namespace engine {

// Scene files name these "upper-left", "upper-center", "upper-right", "left",
// "center", "right", "lower-left", "lower-center", "lower-right"; the bare
// names are centred vertically.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    // Drawn sizes are held within these, whatever a scene asks for (a NaN width too).
    static constexpr int kMaxPixelSize = 512;
    static constexpr int kMaxWrapWidth = 16384;

    Text();

    std::string text;
    int fontSize = 14;  // reference pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    FontRole font = FontRole::Text;  // "text" or "display" in scene files
    // A rim around the glyphs (reference pixels; 0 for none), so a label reads
    // over a busy picture: the raster drawn in outlineColor, shifted all round.
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // A number that grows is drawn counting up to its new value (the text holds it at once).
    bool countUp = false;
    // A change of text pops: the label swells and settles back over kPulseSeconds (real time).
    bool pulse = false;
    static constexpr float kPulseSeconds = 0.3f;
    // How much bigger a pulsing label is drawn `t` seconds after its change: 1 from kPulseSeconds on.
    static float PulseScale(float t);

    void SetText(std::string value) { text = std::move(value); }

    void AddQuads(const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list) override;
    // The raster for a rectangle `width` screen pixels wide at `scale`, made when
    // something it depends on changed; null for empty text.
    const std::shared_ptr<const Image>& Layout(float width, float scale);
    // The raster of the last layout.
    const std::shared_ptr<const Image>& image() const { return image_; }

private:
    TextStyle style_;
    CountUp counter_;
    std::string pulsedText_;
    bool pulseSeen_ = false;
    double pulseStart_ = -1e9;
    bool laidOut_ = false;
    std::shared_ptr<const Image> image_;
};

// Where a text raster of `size` pixels goes inside `rect`, on whole pixels.
UiRect PlaceText(const UiRect& rect, glm::vec2 size, TextAlignment alignment);
// The horizontal part of an alignment, for the lines of a wrapped block.
HorizontalAlign HorizontalOf(TextAlignment alignment);

template <>
struct FieldCodec<TextAlignment> {
    static void Read(TextAlignment& out, const json& value, LoadContext& context);
    static json Write(const TextAlignment& in);
};

template <>
struct FieldCodec<FontRole> {
    static void Read(FontRole& out, const json& value, LoadContext& context);
    static json Write(const FontRole& in);
};

}  // namespace engine
