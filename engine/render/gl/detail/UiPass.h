#pragma once
// Draws the frame's UI quads over the screen in order, alpha-blended, with
// consecutive quads of the same picture in one draw call. Needs a current
// context for its whole life.
#include <cstdint>
#include <vector>

#include "engine/render/detail/UiDrawList.h"
#include "engine/render/gl/detail/ShaderProgram.h"
#include "engine/render/gl/detail/TextureCache.h"

namespace engine::gl {

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Draws into the bound frame buffer, whose size is screenWidth x screenHeight.
    void Draw(const std::vector<UiQuad>& quads, int screenWidth, int screenHeight, TextureCache& textures);

private:
    void ReserveQuads(std::size_t count);

    ShaderProgram program_;
    int screenSizeLocation_ = -1;
    int textureLocation_ = -1;
    std::uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t quadCapacity_ = 0;
    std::vector<float> vertices_;
};

}  // namespace engine::gl
