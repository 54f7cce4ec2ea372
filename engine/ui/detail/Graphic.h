#pragma once
// Graphic: the base of what a UI element draws (images, text). A graphic with
// raycastTarget set takes the pointer over its element's whole rectangle.
// A disabled graphic draws nothing and takes nothing.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // Adds this graphic's quads for its element's rectangle (screen pixels), at
    // `scale` screen pixels per reference pixel, its colour multiplied by `tint`.
    virtual void AddQuads(const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list) = 0;
};

}  // namespace engine
