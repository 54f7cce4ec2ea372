#pragma once
// Whether two frames' draw data give the same pixels: the window renderer skips
// drawing and presenting a frame that equals the one on screen. Meshes compare
// by identity and revision (edited in place, a mesh bumps its revision); images
// by identity (a changed picture is a new image).
#include <cstdint>
#include <vector>

#include "engine/render/detail/UiDrawList.h"
#include "engine/render/backend/detail/DrawItems.h"

namespace engine {

// The revision of every mesh the passes draw, in drawing order.
std::vector<std::uint64_t> MeshRevisions(const std::vector<backend::CameraPass>& passes);

bool SamePasses(const std::vector<backend::CameraPass>& a, const std::vector<backend::CameraPass>& b);
bool SameUi(const std::vector<UiQuad>& a, const std::vector<UiQuad>& b);

}  // namespace engine
