#include "engine/ui/UiImage.h"

#include "engine/core/Reflection.h"

namespace engine {
namespace {

// The centred part of the image, in uv, whose proportions are those of `size`.
void CropToAspect(const Image& image, glm::vec2 size, UiQuad& quad) {
    if (image.width <= 0 || image.height <= 0) return;
    const float imageAspect = static_cast<float>(image.width) / static_cast<float>(image.height);
    const float rectAspect = size.x / size.y;
    if (rectAspect < imageAspect) {
        const float keep = rectAspect / imageAspect;
        quad.uvMin.x = 0.5f - keep / 2.0f;
        quad.uvMax.x = 0.5f + keep / 2.0f;
    } else if (rectAspect > imageAspect) {
        const float keep = imageAspect / rectAspect;
        quad.uvMin.y = 0.5f - keep / 2.0f;
        quad.uvMax.y = 0.5f + keep / 2.0f;
    }
}

}  // namespace

void UiImage::AddQuads(const UiRect& rect, float, glm::vec4 tint, UiDrawList& list) {
    const glm::vec2 size = rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    UiQuad quad;
    quad.min = rect.min;
    quad.max = rect.max;
    quad.color = color * tint;
    if (sprite) {
        quad.image = sprite->image();
        if (cropToFill && quad.image) CropToAspect(*quad.image, size, quad);
    }
    list.Add(quad);
}

ROOMY_REFLECT(UiImage, "Image", t) {
    t.Base<Graphic>();
    t.Field("sprite", &UiImage::sprite);
    t.Field("cropToFill", &UiImage::cropToFill);
}

}  // namespace engine
