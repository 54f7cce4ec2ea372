/*
 * Starts the OpenGL renderer on one of two contexts: one handed over by a window, or a headless
 * one made only when the registered maker is called. Either way the context moves into a
 * GlBackend, and a std::exception thrown while that starts becomes a fallback carrying its
 * message. The window path falls back to a null renderer, the headless path to a null pointer and
 * a logged warning.
 */
#include "engine/render/gl/detail/GlRendererFactory.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/backend/detail/HeadlessBackend.h"
#include "engine/render/gl/detail/GlBackend.h"
#include "engine/render/gl/detail/GlContext.h"

namespace engine::gl {

namespace {

// Headless, first need: a context costs tens of milliseconds and the driver's memory.
std::unique_ptr<backend::RenderBackend> MakeHeadlessGlBackend(int width, int height) {
    std::unique_ptr<GlContext> context = GlContext::CreateHeadless();
    // Without a context, CreateHeadless has already said "Renderer: null (...)" and why.
    if (!context) return nullptr;
    try {
        return std::make_unique<GlBackend>(std::move(context), false, width, height);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Renderer: null (the OpenGL renderer cannot start: ") + e.what() + ")");
        return nullptr;
    }
}

// The comma expression makes the registration a side effect of initialising this constant, so no
// other code here has to call it.
[[maybe_unused]] const bool registered = (backend::SetHeadlessBackendMaker(&MakeHeadlessGlBackend), true);

}  // namespace

std::unique_ptr<Renderer> CreateWindowRenderer(std::unique_ptr<GlContext> context) {
    if (!context) return Renderer::CreateNull("no OpenGL 3.3 context on the window");
    try {
        return Renderer::CreateWithBackend(
            std::make_unique<GlBackend>(std::move(context), true, Screen::width, Screen::height));
    } catch (const std::exception& e) {
        return Renderer::CreateNull(std::string("the OpenGL renderer cannot start: ") + e.what());
    }
}

}  // namespace engine::gl
