/*
 * Draws a label by keeping one rasterised image and tinting it. AddQuads asks Layout for the
 * image, places it with PlaceText, then applies the pulse and the outline before adding the text's
 * own quad. Layout compares the wanted style with the last one and rasterises only on a
 * difference. The codecs at the end convert alignments and font roles to and from their names in
 * JSON.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Read and Write both use the enum's value as the index, so the order must match TextAlignment.
constexpr std::array<std::string_view, 9> kAlignmentNames{"upper-left", "upper-center", "upper-right",
                                                          "left",       "center",       "right",
                                                          "lower-left", "lower-center", "lower-right"};

// The enum runs row by row: LowerCenter is 7, so its column is 7 % 3 = 1 and its row 7 / 3 = 2.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

Text::Text() {
    // Inherited members cannot go in the constructor's initialiser list, so they are assigned
    // here.
    color = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f);
    raycastTarget = false;
}

const std::shared_ptr<const Image>& Text::Layout(float width, float scale) {
    TextStyle style;
    style.text = countUp ? counter_.Shown(text, Time::unscaledTime) : text;
    // Bounded before the casts: a size from a scene file may be anything, and a
    // glyph atlas of 30 000 px would take gigabytes.
    const float wanted = static_cast<float>(fontSize) * scale;
    // A NaN fails the comparison and falls to 1 pixel. In the ordinary case, size 14 at scale 1.5
    // gives 21.
    const float pixels = wanted > 1.0f ? std::min(wanted, static_cast<float>(kMaxPixelSize)) : 1.0f;
    style.pixelSize = static_cast<int>(std::lround(pixels));
    style.bold = bold;
    style.font = font;
    style.align = HorizontalOf(alignment);
    // Zero turns wrapping off; a width below 1 and a NaN both end up there.
    style.wrapWidth = width > 0.0f ? static_cast<int>(std::floor(std::min(width, static_cast<float>(kMaxWrapWidth))))
                                   : 0;
    // laidOut_ forces the first raster even when the style equals the default style_.
    if (!laidOut_ || !(style == style_)) {
        image_ = RasterizeText(style);
        style_ = std::move(style);
        laidOut_ = true;
    }
    return image_;
}

void Text::AddQuads(const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list) {
    const std::shared_ptr<const Image>& raster = Layout(rect.size().x, scale);
    if (!raster) return;
    UiRect at = PlaceText(rect, {raster->width, raster->height}, alignment);
    if (pulse) {
        // The first text seen does not pulse. The comparison uses the text field, not the
        // counted-up digits, so a running count starts one pulse rather than one per step.
        if (pulseSeen_ && text != pulsedText_) pulseStart_ = Time::unscaledTime;
        pulsedText_ = text;
        pulseSeen_ = true;
        const float grow = PulseScale(static_cast<float>(Time::unscaledTime - pulseStart_));
        const glm::vec2 centre = at.center(), half = at.size() * 0.5f * grow;
        at = {centre - half, centre + half};
    }
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        // Whole pixels and at least 1, so a width of 0.2 at scale 1 still shows.
        const float d = std::max(1.0f, std::round(outlineWidth * scale));
        constexpr std::array<glm::vec2, 8> kAround{glm::vec2(-1, -1), glm::vec2(0, -1), glm::vec2(1, -1),
                                                   glm::vec2(-1, 0),  glm::vec2(1, 0),  glm::vec2(-1, 1),
                                                   glm::vec2(0, 1),   glm::vec2(1, 1)};
        for (const glm::vec2 direction : kAround) {
            UiQuad rim;
            rim.min = at.min + direction * d;
            rim.max = at.max + direction * d;
            // The rim's alpha is multiplied by the label's and the tint's, so it fades along with
            // them.
            rim.color = outlineColor * glm::vec4(1.0f, 1.0f, 1.0f, color.a * tint.a);
            rim.image = raster;
            list.Add(rim);
        }
    }
    UiQuad quad;
    quad.min = at.min;
    quad.max = at.max;
    quad.color = color * tint;
    quad.image = raster;
    list.Add(quad);
}

// Starts at 1.35 and eases out: 0.15 s in, left is 0.5 and the scale 1.0875. The initial
// pulseStart_ of -1e9 makes t huge, hence 1 before any change.
float Text::PulseScale(float t) {
    if (t < 0.0f || t >= kPulseSeconds) return 1.0f;
    const float left = 1.0f - t / kPulseSeconds;
    return 1.0f + 0.35f * left * left;
}

UiRect PlaceText(const UiRect& rect, glm::vec2 size, TextAlignment alignment) {
    glm::vec2 at;
    switch (Column(alignment)) {
        case 0: at.x = rect.min.x; break;
        case 1: at.x = rect.center().x - size.x * 0.5f; break;
        default: at.x = rect.max.x - size.x; break;
    }
    switch (Row(alignment)) {
        // Screen y grows upwards, so the upper row is measured from max.y.
        case 0: at.y = rect.max.y - size.y; break;
        case 1: at.y = rect.center().y - size.y * 0.5f; break;
        default: at.y = rect.min.y; break;
    }
    // Whole pixels keep the glyphs sharp.
    at = glm::floor(at + 0.5f);
    return {at, at + size};
}

// The cast needs HorizontalAlign to number left, centre and right as 0, 1 and 2.
HorizontalAlign HorizontalOf(TextAlignment alignment) { return static_cast<HorizontalAlign>(Column(alignment)); }

void FieldCodec<TextAlignment>::Read(TextAlignment& out, const json& value, LoadContext& context) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (std::size_t i = 0; i < kAlignmentNames.size(); ++i) {
            if (kAlignmentNames[i] == name) {
                out = static_cast<TextAlignment>(i);
                return;
            }
        }
    }
    // Reached for non-strings and unknown names alike; out keeps its earlier value.
    std::string names;
    for (std::string_view n : kAlignmentNames) names += (names.empty() ? "" : ", ") + std::string(n);
    context.Fail("expected an alignment: one of " + names);
}

json FieldCodec<TextAlignment>::Write(const TextAlignment& in) {
    // at() throws std::out_of_range for a value outside the nine names.
    return std::string(kAlignmentNames.at(static_cast<std::size_t>(in)));
}

void FieldCodec<FontRole>::Read(FontRole& out, const json& value, LoadContext& context) {
    if (value == "text") {
        out = FontRole::Text;
    } else if (value == "display") {
        out = FontRole::Display;
    } else {
        context.Fail("expected a font: text or display");
    }
}

json FieldCodec<FontRole>::Write(const FontRole& in) { return in == FontRole::Display ? "display" : "text"; }

ROOMY_REFLECT(Text, "Text", t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("bold", &Text::bold);
    t.Field("font", &Text::font);
    t.Field("outlineWidth", &Text::outlineWidth);
    t.Field("outlineColor", &Text::outlineColor);
    t.Field("countUp", &Text::countUp);
    t.Field("pulse", &Text::pulse);
    t.Method("SetText", &Text::SetText);
}

}  // namespace engine
