#pragma once
// The 2D draw data of one frame: screen-space quads in drawing order (later
// quads above). The UI (canvases, then the immediate-mode pass) fills it during
// the render step; the renderer draws it over the cameras' output and clears it.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine {

struct UiQuad {
    glm::vec2 min{0.0f};  // bottom-left corner, screen pixels from the bottom left
    glm::vec2 max{0.0f};  // top-right corner
    glm::vec4 color{1.0f};  // multiplies the image; the colour alone when there is none
    // RGBA image to draw, top row first; the renderer caches its texture while
    // the same shared image lives, so make a new image when the pixels change.
    std::shared_ptr<const Image> image;
    glm::vec2 uvMin{0.0f, 0.0f};  // image coordinates 0..1, (0,0) = top-left of the image
    glm::vec2 uvMax{1.0f, 1.0f};
};

class UiDrawList {
public:
    static UiDrawList& Frame();
    void Add(const UiQuad& quad) { quads_.push_back(quad); }
    const std::vector<UiQuad>& quads() const { return quads_; }
    void Clear() { quads_.clear(); }

private:
    std::vector<UiQuad> quads_;
};

}  // namespace engine
