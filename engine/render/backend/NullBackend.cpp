/*
 * Reduces each drawing surface to one colour: passes and clears record it, and reads expand it
 * into a full image. The screen's colour and size live in the backend, a render texture's colour
 * in the texture itself.
 */
#include "engine/render/backend/detail/NullBackend.h"

#include <algorithm>
#include <cstdint>

namespace engine::backend {

Image FilledImage(int width, int height, Image::Format format, glm::vec4 color) {
    // Clamping keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 gives 128, while 1.0
    // gives 255.5, cut to 255.
    const auto to8 = [](float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Image image(std::max(width, 0), std::max(height, 0), format);
    image.Fill(Rgba{to8(color.r), to8(color.g), to8(color.b), to8(color.a)});
    return image;
}

NullBackend::NullBackend(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

void NullBackend::BeginFrame(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
}

void NullBackend::DrawPass(const CameraPass& pass, RenderTexture* target) {
    // A pass that clears depth only leaves the recorded colour standing.
    if (!pass.clearColor) return;
    if (target) {
        for (int i = 0; i < 4; ++i) target->lastClear[i] = pass.backgroundColor[i];
    } else if (pass.mainCamera) {
        screenColor_ = pass.backgroundColor;
    }
}

void NullBackend::ClearScreen(glm::vec4 color) { screenColor_ = color; }

Image NullBackend::ReadScreen(Image::Format format) { return FilledImage(width_, height_, format, screenColor_); }

Image NullBackend::ReadTarget(const RenderTexture& target, Image::Format format) {
    return FilledImage(target.width(), target.height(), format,
                       {target.lastClear[0], target.lastClear[1], target.lastClear[2], target.lastClear[3]});
}

}  // namespace engine::backend
