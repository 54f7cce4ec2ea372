/*
 * Wraps an off-screen frame buffer whose colour is a texture, for later sampling, and whose depth
 * is a renderbuffer. Allocate and Release create and free the three GL objects as a set; the
 * constructor, Resize and the moves are built on them, and a name of 0 means nothing is owned.
 * Reading back goes through ReadRows, which fills a scratch buffer held per thread, and ReadPixels
 * turns that into an Image. Allocation and read-back put back the bindings they borrow, so either
 * can happen in the middle of a pass.
 */
#include "engine/render/gl/detail/RenderTarget.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/detail/ScratchBuffer.h"

namespace engine::gl {
namespace {

void CheckSize(int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("RenderTarget: size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is below 1 x 1");
    }
}

// Restores a frame buffer binding on scope exit, so reading back disturbs no pass.
class ScopedBinding {
public:
    // The query and the target must name the same binding point, such as
    // GL_READ_FRAMEBUFFER_BINDING with GL_READ_FRAMEBUFFER, or the wrong one is restored.
    ScopedBinding(GLenum query, GLenum target) : target_(target) {
        GLint bound = 0;
        glGetIntegerv(query, &bound);
        previous_ = static_cast<GLuint>(bound);
    }
    ~ScopedBinding() { glBindFramebuffer(target_, previous_); }
    // A copy would restore the binding a second time, perhaps after other code had changed it.
    ScopedBinding(const ScopedBinding&) = delete;
    ScopedBinding& operator=(const ScopedBinding&) = delete;

private:
    GLenum target_;
    GLuint previous_ = 0;
};

}  // namespace

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    CheckSize(width, height);
    Allocate();
}

RenderTarget::~RenderTarget() { Release(); }

// The source is left with zero names, so its destructor deletes nothing and the GL objects keep a
// single owner.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      framebuffer_(std::exchange(other.framebuffer_, 0)),
      colorTexture_(std::exchange(other.colorTexture_, 0)),
      depthBuffer_(std::exchange(other.depthBuffer_, 0)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    // Without this test a self-move would delete the very objects it is meant to keep.
    if (this != &other) {
        Release();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        framebuffer_ = std::exchange(other.framebuffer_, 0);
        colorTexture_ = std::exchange(other.colorTexture_, 0);
        depthBuffer_ = std::exchange(other.depthBuffer_, 0);
    }
    return *this;
}

void RenderTarget::Allocate() {
    // Restored on every way out, including the throw below.
    ScopedBinding keepFramebuffer(GL_FRAMEBUFFER_BINDING, GL_FRAMEBUFFER);
    GLint previousTexture = 0, previousRenderbuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);

    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    // A null pointer reserves storage without filling it, so the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Sampled later as a whole picture (post effects, UI previews): no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops linear filtering at the border from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // Has to be read while the new frame buffer is still bound.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);

    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when the constructor throws, so the objects are freed here;
        // the size members stay set for the message.
        Release();
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", status);
        throw std::runtime_error("RenderTarget: frame buffer " + std::to_string(width_) + " x " +
                                 std::to_string(height_) + " is incomplete (status " + code + ")");
    }
}

void RenderTarget::Release() {
    // Deleting a bound frame buffer rebinds the default one, which is what callers expect.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    framebuffer_ = depthBuffer_ = colorTexture_ = 0;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// Unlike Bind, this leaves the viewport alone, so the caller sets it for the window.
void RenderTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void RenderTarget::Resize(int width, int height) {
    // Checked before Release, so a bad size throws and leaves the present target intact.
    CheckSize(width, height);
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
    Allocate();
}

// Makes the Image at once, before another read on this thread can overwrite the shared rows.
Image RenderTarget::ReadPixels(Image::Format format) const { return ReadRows(format).ToImage(); }

// The view points into a buffer shared by all render targets on this thread, so it must be used
// before the next read here.
ImageView RenderTarget::ReadRows(Image::Format stored) const {
    thread_local ScratchBuffer buffer;  // the GL context is this thread's, and so are its reads
    // Four bytes a pixel: 640 x 480 takes 1,228,800 bytes. Casting first keeps the product from
    // overflowing an int.
    std::uint8_t* rows = buffer.Get(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);

    ScopedBinding keepReadFramebuffer(GL_READ_FRAMEBUFFER_BINDING, GL_READ_FRAMEBUFFER);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Packs the rows tightly, as the buffer size assumes. Under an alignment of 8, a row 3 pixels
    // wide would grow from 12 to 16 bytes and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_RGB reads are a slow path in Mesa (and GLES only promises RGBA): the writer drops alpha.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    // OpenGL returns the bottom row first, hence a bottom-up view.
    return ImageView::BottomUp(rows, width_, height_, Image::Format::RGBA32, stored);
}

}  // namespace engine::gl
