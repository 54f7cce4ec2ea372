#pragma once
// Material: how a mesh surface looks. A plain record that scene files write
// inline: {"color": [r, g, b, a], "texture": "sprites/wood.png", "unlit": false,
// "specular": 0.3}. The colour (sRGB) multiplies the texture; an alpha below 1
// draws the surface blended over what is behind it. `specular` runs from matte
// (0) to glossy (1): a brighter and tighter highlight from each light.
#include <glm/glm.hpp>

#include "engine/render/Sprite.h"

namespace engine {

struct Material {
    glm::vec4 color{1.0f};
    SpriteRef texture;    // none: the colour alone
    bool unlit = false;  // true: the colour as it is, without the light
    float specular = 0.0f;
};

}  // namespace engine
