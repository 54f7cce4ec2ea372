/*
 * Holds a multisampled frame buffer for drawing with smoothed edges. Its colour and depth live in
 * renderbuffers, which shaders cannot sample, so a picture is drawn after Bind and then averaged
 * into an ordinary RenderTarget by Resolve. Allocate and Release build and free the three GL
 * objects together, and Resize runs them in turn.
 */
#include "engine/render/gl/detail/MultisampleTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/render/gl/detail/RenderTarget.h"

namespace engine::gl {

// Caps the wish at the driver's limit and reports 0 for no multisampling: wanting 8 where the
// limit is 4 gives 4, while wanting 1 gives 0, as one sample smooths nothing.
int MultisampleTarget::SupportedSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::min(wanted, static_cast<int>(most));
    return samples >= 2 ? samples : 0;
}

MultisampleTarget::MultisampleTarget(int width, int height, int samples)
    : width_(width), height_(height), samples_(samples) {
    Allocate();
}

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Allocate() {
    GLint previousFramebuffer = 0, previousRenderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    // The caller's bindings are already back by now. Release has to run before the throw because a
    // constructor that throws never reaches its destructor, and the GL objects would leak.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", status);
        throw std::runtime_error("MultisampleTarget: " + std::to_string(samples_) +
                                 "x frame buffer is incomplete (status " + code + ")");
    }
}

void MultisampleTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void MultisampleTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void MultisampleTarget::Resize(int width, int height) {
    // An unchanged size costs nothing, so this can be called every frame.
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
    Allocate();
}

void MultisampleTarget::Resolve(const RenderTarget& into) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into.framebuffer());
    // A multisampled blit cannot scale, so both rectangles have the same size and the target
    // should match this one. Only colour is copied; the depth stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit left different frame buffers bound for reading and drawing; this points both at the
    // resolved picture and sets its viewport.
    into.Bind();
}

}  // namespace engine::gl
