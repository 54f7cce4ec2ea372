#pragma once
// An off-screen frame buffer object: an RGBA8 colour texture and a 24-bit depth
// renderbuffer. Cameras render into it headless, and screenshots read it back (reading an
// FBO is several times faster than reading the default frame buffer on llvmpipe).
//
// Needs a current GL context for its whole life; destroy it before the context.
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/detail/ImageView.h"

namespace engine::gl {

class RenderTarget {
public:
    // Throws std::invalid_argument for a size below 1 x 1 and std::runtime_error when the
    // driver rejects the frame buffer.
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the frame buffer for drawing and reading and sets the viewport to cover it.
    void Bind() const;
    // Binds the default frame buffer (the window's) again.
    static void BindDefault();

    // Reallocates the attachments at the new size; the old contents are lost. Same-size calls
    // do nothing. Throws like the constructor.
    void Resize(int width, int height);

    // The colour attachment, top row first. Leaves the bindings and pack alignment as it found them.
    Image ReadPixels(Image::Format format = Image::Format::RGBA32) const;
    // The colour attachment as GL gives it (RGBA, bottom row first) in a buffer the calling
    // thread reuses, viewed as `stored`: one read and no copy, for the PNG writer. Valid until
    // this thread's next ReadRows. Leaves bindings and pack alignment as ReadPixels does.
    ImageView ReadRows(Image::Format stored) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t framebuffer() const { return framebuffer_; }
    std::uint32_t colorTexture() const { return colorTexture_; }

private:
    void Allocate();
    void Release();

    int width_ = 0;
    int height_ = 0;
    std::uint32_t framebuffer_ = 0;
    std::uint32_t colorTexture_ = 0;
    std::uint32_t depthBuffer_ = 0;
};

}  // namespace engine::gl
