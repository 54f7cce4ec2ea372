/*
 * Draws an image stretched over a rectangle while its borders keep their scale. Split cuts each
 * axis into three bands, in screen positions and in image fractions, and AddNineSlice pairs the
 * bands into up to nine quads for the draw list.
 */
#include "engine/ui/detail/NineSlice.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Screen edges and image edges (0..1) of the three bands along one axis.
struct Bands {
    std::array<float, 4> screen;
    std::array<float, 4> uv;
};

Bands Split(float from, float to, float low, float high, float imageSize, float screenPerPixel) {
    float lowScreen = low * screenPerPixel;
    float highScreen = high * screenPerPixel;
    const float length = to - from;
    // Borders longer than the rectangle shrink in proportion, so they meet instead of crossing: 30
    // and 10 over a length of 20 become 15 and 5. The image fractions stay as they are, so the
    // whole border is squeezed in.
    if (lowScreen + highScreen > length && lowScreen + highScreen > 0.0f) {
        const float shrink = length / (lowScreen + highScreen);
        lowScreen *= shrink;
        highScreen *= shrink;
    }
    const float lowUv = std::clamp(low / imageSize, 0.0f, 1.0f);
    const float highUv = std::clamp(high / imageSize, 0.0f, 1.0f);
    return {{from, from + lowScreen, to - highScreen, to}, {0.0f, lowUv, 1.0f - highUv, 1.0f}};
}

}  // namespace

void AddNineSlice(const UiRect& rect, const std::shared_ptr<const Image>& image, const NineSlice& slice,
                  glm::vec4 color, UiDrawList& list) {
    if (!image || image->width <= 0 || image->height <= 0) return;
    const Bands x = Split(rect.min.x, rect.max.x, slice.border.x, slice.border.z, static_cast<float>(image->width),
                          slice.screenPerPixel);
    // Screen y grows upwards, image rows downwards: the bottom band is the image's last rows.
    const Bands y = Split(rect.min.y, rect.max.y, slice.border.y, slice.border.w, static_cast<float>(image->height),
                          slice.screenPerPixel);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            UiQuad quad;
            quad.min = {x.screen[column], y.screen[row]};
            quad.max = {x.screen[column + 1], y.screen[row + 1]};
            // A zero border, or a middle squeezed to nothing, leaves an empty band that gets no
            // quad.
            if (quad.max.x - quad.min.x <= 0.0f || quad.max.y - quad.min.y <= 0.0f) continue;
            // For a 100-row image with a bottom border of 20, row 0 takes v from 0.8 to 1.
            quad.uvMin = {x.uv[column], 1.0f - y.uv[row + 1]};
            quad.uvMax = {x.uv[column + 1], 1.0f - y.uv[row]};
            quad.color = color;
            quad.image = image;
            list.Add(quad);
        }
    }
}

}  // namespace engine
