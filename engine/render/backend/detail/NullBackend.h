#pragma once
// The backend for runs without a GL context: it draws nothing and remembers
// clear colours, so captures still have the right size and the colour the
// main camera clears to, and render textures read back their camera's colour.
#include <glm/glm.hpp>

#include "engine/render/backend/detail/RenderBackend.h"

namespace engine::backend {

// A width x height image of one colour (components 0..1, clamped).
Image FilledImage(int width, int height, Image::Format format, glm::vec4 color);

class NullBackend final : public RenderBackend {
public:
    explicit NullBackend(int screenWidth, int screenHeight);

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawPass(const CameraPass& pass, RenderTexture* target) override;
    void ClearScreen(glm::vec4 color) override;
    void DrawUi(const std::vector<UiQuad>&) override {}
    void Present() override {}
    Image ReadScreen(Image::Format format) override;
    Image ReadTarget(const RenderTexture& target, Image::Format format) override;

    bool isNull() const override { return true; }
    std::string description() const override { return "null"; }

private:
    int width_, height_;
    glm::vec4 screenColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine::backend
