#pragma once
// Colours in scene files are sRGB, as picked; light adds up in linear terms.
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

inline float SrgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline glm::vec3 SrgbToLinear(glm::vec3 c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }
// Back to sRGB, clamped to 0..1 (model files write linear colours).
inline float LinearToSrgb(float c) {
    c = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace engine
