/*
 * Keeps the list of enabled sprite renderers, which live() hands out, and works out each one's
 * local size from its picture's proportions.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {
namespace {

std::vector<SpriteRenderer*>& Live() {
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}

}  // namespace

glm::vec2 SpriteRenderer::size() const {
    // The height test also covers a sprite without an image and keeps the division below from
    // dividing by zero; a 200 x 100 picture gives (2, 1).
    if (!sprite || sprite->height() <= 0) return glm::vec2(0.0f);
    return {static_cast<float>(sprite->width()) / static_cast<float>(sprite->height()), 1.0f};
}

const std::vector<SpriteRenderer*>& SpriteRenderer::live() { return Live(); }

void SpriteRenderer::OnEnable() { Live().push_back(this); }

void SpriteRenderer::OnDisable() {
    auto& all = Live();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ROOMY_REFLECT(SpriteRenderer, "SpriteRenderer", t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
}

}  // namespace engine
