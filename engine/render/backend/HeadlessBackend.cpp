/*
 * Supplies headless backends from a one-place store or, when that gives none, from the registered
 * maker.
 */
#include "engine/render/backend/detail/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine::backend {

namespace {
// Constant-initialised, so a maker registered from another archive's static
// initialiser is never overwritten by this one's.
HeadlessBackendMaker maker = nullptr;

struct Kept {
    bool on = false;
    std::unique_ptr<RenderBackend> backend;
};
Kept& kept() {
    static Kept k;
    return k;
}
}  // namespace

void SetHeadlessBackendMaker(HeadlessBackendMaker m) { maker = m; }

std::unique_ptr<RenderBackend> MakeHeadlessBackend(int width, int height) {
    // Moving the backend out empties the store, so a second call before the next return goes to
    // the maker. The width and height asked for are not used on this path.
    if (kept().on && kept().backend) {
        std::unique_ptr<RenderBackend> backend = std::move(kept().backend);
        backend->ForgetRun();
        return backend;
    }
    if (!maker) {
        Log::Warning("Renderer: null (no OpenGL backend in this program)");
        return nullptr;
    }
    return maker(width, height);
}

void KeepHeadlessBackends(bool on) {
    kept().on = on;
    if (!on) kept().backend.reset();
}

void ReturnHeadlessBackend(std::unique_ptr<RenderBackend> backend) {
    // A newly returned backend replaces and frees the one held. One that is not moved is freed
    // with the parameter.
    if (kept().on && backend && !backend->isNull()) kept().backend = std::move(backend);
}

bool HoldsHeadlessBackend() { return kept().backend != nullptr; }

}  // namespace engine::backend
