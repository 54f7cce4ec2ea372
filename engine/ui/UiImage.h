#pragma once
// UiImage (registered as "Image"): fills its element's rectangle with a sprite,
// or with its colour alone when it has none; the colour multiplies the sprite.
// With cropToFill the sprite keeps its proportions: it covers the rectangle and
// its overhanging sides (or top and bottom) are cut away evenly.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiImage : public Graphic {
public:
    SpriteRef sprite;
    bool cropToFill = false;

    void AddQuads(const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list) override;
};

}  // namespace engine
