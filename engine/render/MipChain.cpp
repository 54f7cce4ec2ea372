/*
 * Builds the ever smaller copies of an image, each side halved and rounded down, until 1 x 1.
 * Colour bytes go through one table from sRGB to linear light, are averaged in fours, and return
 * through a second; alpha is averaged as stored. Both tables are built on first use and then
 * shared.
 */
#include "engine/render/detail/MipChain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr int kLinearSteps = 4096;  // fine enough that dark averages keep distinct sRGB bytes

const std::array<float, 256>& ToLinear() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// Indexed by linear light in steps of 1/4096; the extra entry is full white.
const std::array<std::uint8_t, kLinearSteps + 1>& ToSrgb() {
    static const std::array<std::uint8_t, kLinearSteps + 1> table = [] {
        std::array<std::uint8_t, kLinearSteps + 1> t{};
        for (int i = 0; i <= kLinearSteps; ++i) {
            const float c = static_cast<float>(i) / kLinearSteps;
            const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
            t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(s, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        return t;
    }();
    return table;
}

Image Halve(const Image& above) {
    const int w = std::max(above.width / 2, 1), h = std::max(above.height / 2, 1);
    const int channels = above.BytesPerPixel();
    const bool alpha = above.format == Image::Format::RGBA32;
    const auto& linear = ToLinear();
    const auto& srgb = ToSrgb();
    Image level(w, h, above.format);
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the only row or column of a side of 1. A longer odd side loses its
        // last: width 5 gives 2 texels, from columns 0 to 3.
        const int y0 = std::min(2 * y, above.height - 1), y1 = std::min(2 * y + 1, above.height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, above.width - 1), x1 = std::min(2 * x + 1, above.width - 1);
            const std::uint8_t* texels[4] = {above.PixelData(x0, y0), above.PixelData(x1, y0), above.PixelData(x0, y1),
                                             above.PixelData(x1, y1)};
            std::uint8_t* out = level.PixelData(x, y);
            for (int c = 0; c < 3; ++c) {
                float sum = 0.0f;
                for (const std::uint8_t* t : texels) sum += linear[t[c]];
                // The sum runs from 0 to 4, so index 4096 is reachable. Two black and two white
                // texels: sum 2.0, index 2048, byte 188, where averaging bytes would give 128.
                out[c] = srgb[static_cast<std::size_t>(sum * (kLinearSteps / 4.0f) + 0.5f)];
            }
            if (alpha) {
                int sum = 0;
                for (const std::uint8_t* t : texels) sum += t[channels - 1];
                // Adding 2 rounds to nearest: a sum of 510 gives 128.
                out[3] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return level;
}

}  // namespace

// The source itself is left out: 5 x 3 yields 2 x 1 and 1 x 1, while a 1 x 1, empty or
// inconsistent image yields an empty list.
std::vector<Image> SrgbMipLevels(const Image& image) {
    std::vector<Image> levels;
    if (!image.Consistent() || image.Empty()) return levels;
    for (;;) {
        const Image& above = levels.empty() ? image : levels.back();
        if (above.width == 1 && above.height == 1) return levels;
        Image next = Halve(above);  // made before the push, which may move `above`
        levels.push_back(std::move(next));
    }
}

}  // namespace engine
