#pragma once
// SpriteRenderer: a sprite standing in the world as a flat picture facing its
// object's +Z, one unit high and as wide as the sprite's aspect calls for
// (scaled by the transform), tinted by `color`, blended over what is behind it
// and unaffected by the light.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    glm::vec4 color{1.0f};

    // Width and height in the object's local units: (aspect, 1); (0, 0) without a sprite.
    glm::vec2 size() const;

    static const std::vector<SpriteRenderer*>& live();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
