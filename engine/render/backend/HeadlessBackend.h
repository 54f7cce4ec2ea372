#pragma once
// The headless renderer's GPU backend. It comes from the GL layer, which sits
// above this one: that layer registers its maker from a static initialiser, so
// the renderer itself never links OpenGL.
#include <memory>

#include "engine/render/backend/RenderBackend.h"

namespace engine::gl {

// Makes a backend that draws off screen at width x height; null when no
// context can be had (the maker has logged why).
using HeadlessBackendMaker = std::unique_ptr<RenderBackend> (*)(int width, int height);

void SetHeadlessBackendMaker(HeadlessBackendMaker maker);

// The registered maker's backend; null when it has none or no maker is linked.
std::unique_ptr<RenderBackend> MakeHeadlessBackend(int width, int height);

}  // namespace engine::gl
