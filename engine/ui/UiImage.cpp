/*
 * Draws an image element as a single quad, stretching the sprite to the rectangle whatever its
 * proportions.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/Reflection.h"

namespace engine {

void UiImage::AddQuads(const UiRect& rect, float, glm::vec4 tint, UiDrawList& list) {
    const glm::vec2 size = rect.size();
    // A negative sizeDelta can shrink the rectangle to nothing or invert it.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    UiQuad quad;
    quad.min = rect.min;
    quad.max = rect.max;
    quad.color = color * tint;
    if (sprite) quad.image = sprite->image();
    list.Add(quad);
}

ROOMY_REFLECT(UiImage, "Image", t) {
    t.Base<Graphic>();
    t.Field("sprite", &UiImage::sprite);
}

}  // namespace engine
