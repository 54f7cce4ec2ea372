#pragma once
// Renderers that draw with OpenGL. The render layer knows only the backend
// interface; this layer supplies the GL backend: for a window through
// CreateWindowRenderer, and headless by registering its maker with
// engine/render/backend/detail/HeadlessBackend.h.
#include <memory>

#include "engine/render/detail/Renderer.h"

namespace engine::gl {

class GlContext;

// Draws through `context` and presents into its window each frame. Without a
// context, or when the GL side cannot be set up, the null renderer (logged).
std::unique_ptr<Renderer> CreateWindowRenderer(std::unique_ptr<GlContext> context);

}  // namespace engine::gl
