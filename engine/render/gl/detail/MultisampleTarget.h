#pragma once
// A multisampled frame buffer (RGBA8 colour and 24-bit depth renderbuffers)
// that screen passes draw into; Resolve averages its samples into a plain
// RenderTarget of the same size, which the UI, read-backs and presenting use.
// Needs a current context for its whole life.
#include <cstdint>

namespace engine::gl {

class RenderTarget;

class MultisampleTarget {
public:
    // The most samples the driver gives, up to `wanted`; 0 when it offers no multisampling.
    static int SupportedSamples(int wanted);

    // Throws std::runtime_error when the driver rejects the frame buffer.
    MultisampleTarget(int width, int height, int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    void Bind() const;
    // Same-size calls do nothing; otherwise the contents are lost.
    void Resize(int width, int height);
    // Averages the samples into `into` (same size); leaves `into` bound.
    void Resolve(const RenderTarget& into) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void Allocate();
    void Release();

    int width_, height_, samples_;
    std::uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine::gl
