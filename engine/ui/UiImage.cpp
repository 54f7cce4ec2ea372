/*
 * Turns an image element into draw-list entries: a nine-slice when it has a border and a loaded
 * picture, otherwise a single quad, cropped on request. AddQuads passes the element's own sprite
 * to AddQuadsWith, which a button's drawing calls directly with the sprite for its state.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/Reflection.h"
#include "engine/ui/detail/NineSlice.h"

namespace engine {
namespace {

// The centred part of the image, in uv, whose proportions are those of `size`.
void CropToAspect(const Image& image, glm::vec2 size, UiQuad& quad) {
    if (image.width <= 0 || image.height <= 0) return;
    const float imageAspect = static_cast<float>(image.width) / static_cast<float>(image.height);
    const float rectAspect = size.x / size.y;
    // A 200x100 image in a square has aspect 2 against 1, so keep is 0.5 and u runs from 0.25 to
    // 0.75. Equal aspects leave the quad's uv untouched.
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

void UiImage::AddQuads(const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list) {
    AddQuadsWith(sprite, rect, scale, tint, list);
}

void UiImage::AddQuadsWith(const SpriteRef& picture, const UiRect& inner, float scale, glm::vec4 tint,
                           UiDrawList& list) {
    const glm::vec2 size = inner.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const UiRect rect{inner.min - glm::vec2(outset.x, outset.y) * scale,
                      inner.max + glm::vec2(outset.z, outset.w) * scale};
    const bool sliced = slice != glm::vec4(0.0f);
    // The border takes precedence: this path returns before the crop, so cropToFill has no effect
    // on a sliced picture.
    if (picture && picture->image() && sliced) {
        AddNineSlice(rect, picture->image(), {slice, sliceScale * scale}, color * tint, list);
        return;
    }
    UiQuad quad;
    quad.min = rect.min;
    quad.max = rect.max;
    quad.color = color * tint;
    if (picture) {
        quad.image = picture->image();
        // The crop fits the rectangle after outset, since that is the area the quad covers.
        if (cropToFill && quad.image) CropToAspect(*quad.image, rect.size(), quad);
    }
    list.Add(quad);
}

ROOMY_REFLECT(UiImage, "Image", t) {
    t.Base<Graphic>();
    t.Field("sprite", &UiImage::sprite);
    t.Field("cropToFill", &UiImage::cropToFill);
    t.Field("slice", &UiImage::slice);
    t.Field("sliceScale", &UiImage::sliceScale);
    t.Field("outset", &UiImage::outset);
}

}  // namespace engine
