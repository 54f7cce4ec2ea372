#pragma once
// UiImage (registered as "Image"): fills its element's rectangle with a sprite,
// or with its colour alone when it has none; the colour multiplies the sprite.
// With cropToFill the sprite keeps its proportions: it covers the rectangle and
// its overhanging sides (or top and bottom) are cut away evenly.
// With a slice border the sprite is drawn nine-sliced: its border (image pixels:
// left, bottom, right, top) keeps sliceScale reference pixels per image pixel,
// so a rounded corner stays round and sharp at any size. outset (reference
// pixels, same order) draws the picture beyond the rectangle, for a shadow
// baked into the sprite; the pointer still meets the rectangle alone.
#include "engine/render/Sprite.h"
#include "engine/ui/detail/Graphic.h"

namespace engine {

class UiImage : public Graphic {
public:
    SpriteRef sprite;
    bool cropToFill = false;
    glm::vec4 slice{0.0f};
    float sliceScale = 1.0f;
    glm::vec4 outset{0.0f};

    void AddQuads(const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list) override;
    // The same with another picture in place of `sprite` (a button's state).
    void AddQuadsWith(const SpriteRef& picture, const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list);
};

}  // namespace engine
