#pragma once
// Whether a label can be read: at least 12 px at the smallest window, and at
// least 4.5:1 contrast (WCAG's measure) against the panel it sits on, its
// nearest ancestor with an image (through any see-through ones down to an
// opaque one). A label with no panel under it, over the 3D view, is not judged.
#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/ui/Text.h"

namespace game {

inline constexpr float kSmallestTextPixels = 12.0f;
inline constexpr float kLeastTextContrast = 4.5f;

// WCAG 2 contrast of two sRGB colours (0..1): 1 to 21.
float ContrastRatio(glm::vec3 a, glm::vec3 b);
// The mean colour (alpha 1) of an image's pixels at least half opaque; white when there are none.
glm::vec4 MeanOpaqueColour(const engine::Image& image);
// The label's size in screen pixels at the smallest window, by its canvas's scale there.
float SmallestPixelSize(const engine::Text& text);

}  // namespace game
