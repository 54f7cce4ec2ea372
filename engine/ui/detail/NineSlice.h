#pragma once
// Nine-slice drawing: the corners of an image keep their size on screen, its
// edges stretch along one axis and its middle along both, so one small rounded
// picture makes a crisp panel or button of any size.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct NineSlice {
    glm::vec4 border{0.0f};    // image pixels kept whole: left, bottom, right, top
    float screenPerPixel = 1;  // screen pixels one image pixel of the border takes
};

// Up to nine quads covering `rect`. Where the rectangle is smaller than both
// borders together, the borders shrink in proportion so opposite corners meet.
void AddNineSlice(const UiRect& rect, const std::shared_ptr<const Image>& image, const NineSlice& slice,
                  glm::vec4 color, UiDrawList& list);

}  // namespace engine
