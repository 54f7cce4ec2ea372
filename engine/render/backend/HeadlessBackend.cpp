#include "engine/render/backend/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine::gl {

namespace {
// Constant-initialised, so a maker registered from another archive's static
// initialiser is never overwritten by this one's.
HeadlessBackendMaker maker = nullptr;
}  // namespace

void SetHeadlessBackendMaker(HeadlessBackendMaker m) { maker = m; }

std::unique_ptr<RenderBackend> MakeHeadlessBackend(int width, int height) {
    if (!maker) {
        Log::Warning("Renderer: null (no OpenGL backend in this program)");
        return nullptr;
    }
    return maker(width, height);
}

}  // namespace engine::gl
