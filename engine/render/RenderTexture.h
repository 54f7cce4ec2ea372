#pragma once
// An off-screen colour + 24-bit depth target a camera can render into. The
// renderer owns the GPU side; this is the handle game code holds. Without a GL
// renderer, reads return an image of the right size filled with the clear colour.
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/detail/ImageView.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24) : width_(width), height_(height), depthBits_(depthBits) {}
    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

    // The last frame rendered into this target, read back into a CPU image.
    Image ReadPixels(Image::Format format) const;
    // The same frame handed to `use` as the renderer holds it (possibly bottom row first), for
    // writing it out without a copy.
    void ReadRows(Image::Format format, const ImageViewUser& use) const;

    // Renderer-private state (the frame buffer object); opaque here.
    std::shared_ptr<void> backend;
    // What a null renderer keeps: the clear colour of the last render.
    float lastClear[4] = {0, 0, 0, 0};

private:
    int width_, height_, depthBits_;
};

}  // namespace engine
