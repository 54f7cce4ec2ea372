/*
 * Enabling appends a renderer to one shared list and disabling erases it, so BuildPass walks raw
 * pointers that this list doesn't own.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {
namespace {

std::vector<MeshRenderer*>& Live() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::live() { return Live(); }

void MeshRenderer::OnEnable() { Live().push_back(this); }

void MeshRenderer::OnDisable() {
    auto& all = Live();
    // Keeps the others' order and does nothing if absent; it shifts elements, so don't disable
    // renderers while looping over live().
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ROOMY_REFLECT(MeshRenderer, "MeshRenderer", t) {
    t.Field("material", &MeshRenderer::material);
    t.Field("materials", &MeshRenderer::materials);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace engine
