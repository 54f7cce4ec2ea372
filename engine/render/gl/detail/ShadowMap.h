#pragma once
// The sun's shadow map: a square depth texture with comparison sampling (each
// bilinear fetch is already a 2 x 2 percentage-closer filter). Drawn with a
// slope-scaled depth offset, so surfaces at a grazing angle to the light do not
// shadow themselves. Needs a current context for its whole life.
#include <cstdint>

namespace engine::gl {

class ShadowMap {
public:
    // Throws std::runtime_error when the driver rejects the frame buffer.
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map for drawing depth, clears it and turns on the depth offset.
    void Begin() const;
    // Turns the depth offset off again; the caller binds its own frame buffer next.
    static void End();

    int size() const { return size_; }
    std::uint32_t texture() const { return texture_; }

private:
    int size_;
    std::uint32_t texture_ = 0;
    std::uint32_t framebuffer_ = 0;
};

}  // namespace engine::gl
