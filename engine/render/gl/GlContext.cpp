/*
 * Creates OpenGL 3.3 core contexts, either without a display or on an existing SDL window, and
 * makes them current, swaps and destroys them. CreateHeadless tries EGL without a surface first
 * and a hidden window on SDL's offscreen driver second. Each way of creating one fills a GlContext
 * step by step, makes it current and lets QueryAndCheck judge what the driver really gave. A
 * failure at any step returns null with a reason, and the destructor releases whatever had been
 * made by then. A context returned from here is already current on the calling thread.
 */
#include "engine/render/gl/detail/GlContext.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/detail/SdlLibrary.h"

namespace engine::gl {
namespace {

// Both context requests and the check in QueryAndCheck use these numbers, but the log and error
// messages spell out 3.3 themselves.
constexpr int kMajor = 3;
constexpr int kMinor = 3;

// eglGetError reports on the latest EGL call of this thread and resets the error, so call this
// right after the failure, before any other EGL call.
std::string EglErrorText(const char* call) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(call) + " failed (EGL error " + code + ")";
}

std::string SdlErrorText(const SdlLibrary& sdl, const char* call) {
    return std::string(call) + " failed: " + sdl.GetError();
}

// glGetString can return null, for instance without a current context, and a std::string must not
// be built from null.
const char* GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

}  // namespace

// Needs the context current. Epoxy gives the version as ten times the major number plus the minor,
// so 3.3 is 33 and 4.6 is 46; anything from 33 up passes if it is a core profile. The renderer and
// version texts are stored even when the check fails, as the message uses them. whyNot may be
// null.
bool GlContext::QueryAndCheck(std::string* whyNot) {
    glVersion_ = epoxy_gl_version();
    renderer_ = GlString(GL_RENDERER);
    version_ = GlString(GL_VERSION);
    GLint profile = 0;
    // The profile mask exists only from 3.2 on. Older versions keep profile at 0 and are refused
    // below.
    if (glVersion_ >= 32) glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    if (glVersion_ < kMajor * 10 + kMinor || !(profile & GL_CONTEXT_CORE_PROFILE_BIT)) {
        if (whyNot) *whyNot = "the driver gave OpenGL " + version_ + ", not a 3.3 core profile";
        return false;
    }
    return true;
}

std::unique_ptr<GlContext> GlContext::CreateEglSurfaceless(std::string* whyNot) {
    std::string why;
    const auto fail = [&](std::string reason) -> std::unique_ptr<GlContext> {
        if (whyNot) *whyNot = std::move(reason);
        return nullptr;
    };

    // Client extensions belong to no display, so they can be asked for before one exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        return fail("EGL_MESA_platform_surfaceless is not offered");
    }
    // A plain eglGetDisplay looks for a window system, which a headless machine has none of.
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(EglErrorText("eglGetPlatformDisplayEXT"));
    // The display is never terminated: eglTerminate is not counted, so it would pull the display
    // from under every other context on it, and it unloads the driver, whose remaining
    // allocations then show up in leak checkers with no module to blame. Initialising an
    // initialised display does nothing.
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail(EglErrorText("eglInitialize"));

    // From here the object owns what is made, so an early return cleans up through the destructor.
    // The error text of a failing call is built before that destructor runs, so its own EGL calls
    // cannot change the reason.
    std::unique_ptr<GlContext> context(new GlContext(Kind::EglSurfaceless));
    context->eglDisplay_ = display;

    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) {
        return fail("EGL_KHR_surfaceless_context is not offered");
    }
    if (!eglBindAPI(EGL_OPENGL_API)) return fail(EglErrorText("eglBindAPI(EGL_OPENGL_API)"));

    // Nothing is ever drawn to an EGL surface here, so any GL-capable config will do.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_no_config_context")) {
        // A surface type of 0 asks for no kind of surface. Left out, it would default to window
        // support, which a headless driver may not offer in any config.
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
        EGLint found = 0;
        // eglChooseConfig can succeed and still match nothing, so the number found is checked as
        // well.
        if (!eglChooseConfig(display, wanted, &config, 1, &found) || found < 1) {
            return fail("no EGL config renders OpenGL");
        }
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 kMajor,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 kMinor,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    context->eglContext_ = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context->eglContext_ == EGL_NO_CONTEXT) {
        // Makes sure the destructor's null test skips a context that was never created.
        context->eglContext_ = nullptr;
        return fail(EglErrorText("eglCreateContext(3.3 core)"));
    }
    if (!context->MakeCurrent()) return fail(EglErrorText("eglMakeCurrent(EGL_NO_SURFACE)"));
    if (!context->QueryAndCheck(&why)) return fail(why);
    return context;
}

// The fallback when EGL cannot help: brings up SDL video with the offscreen driver, or joins it if
// that driver already runs. Any other running driver is refused, because SDL has one video driver
// per process and changing it would take away the windows in use.
std::unique_ptr<GlContext> GlContext::CreateSdlOffscreen(std::string* whyNot) {
    std::string why;
    const auto fail = [&](std::string reason) -> std::unique_ptr<GlContext> {
        if (whyNot) *whyNot = std::move(reason);
        return nullptr;
    };

    const SdlLibrary* sdl = SdlLibrary::Get(why);
    if (sdl == nullptr) return fail("cannot load SDL2 (" + why + ")");
    // Video, once brought up here, stays up for the rest of the process with the GL library
    // loaded, like the EGL display: SDL unloads the driver when its last GL window goes, and
    // quitting video terminates its EGL display.
    if (sdl->WasInit(SDL_INIT_VIDEO)) {
        const char* driver = sdl->GetCurrentVideoDriver();
        if (!driver || std::string(driver) != "offscreen") {
            return fail(std::string("SDL video already runs the ") + (driver ? driver : "unknown") + " driver");
        }
    } else {
        // The hint must win over SDL_VIDEODRIVER from the environment, and must not stay
        // behind for anything that initialises video later.
        const char* previous = sdl->GetHint(SDL_HINT_VIDEODRIVER);
        // Copied because the text belongs to SDL and may be gone once the hint is replaced. Later
        // only the pointer's being null or not is looked at.
        const std::string saved = previous ? previous : "";
        sdl->SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int result = sdl->InitSubSystem(SDL_INIT_VIDEO);
        // The error text is taken before the hints are restored, as those calls could replace it.
        if (result != 0) why = SdlErrorText(*sdl, "SDL_InitSubSystem(offscreen video)");
        // The reset has to come before the old value is set again: a plain SetHint has a lower
        // priority and would not replace the override.
        sdl->ResetHint(SDL_HINT_VIDEODRIVER);
        if (previous) sdl->SetHint(SDL_HINT_VIDEODRIVER, saved.c_str());
        if (result != 0) return fail(why);
        if (sdl->GL_LoadLibrary(nullptr) != 0) return fail(SdlErrorText(*sdl, "SDL_GL_LoadLibrary"));
    }
    std::unique_ptr<GlContext> context(new GlContext(Kind::SdlOffscreen));
    context->sdl_ = sdl;

    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    if (!SetWindowAttributes(*sdl)) return fail(SdlErrorText(*sdl, "SDL_GL_SetAttribute"));
    // The window is never shown or drawn to; rendering goes into frame buffer objects.
    context->window_ = sdl->CreateWindow("Roomy offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!context->window_) return fail(SdlErrorText(*sdl, "SDL_CreateWindow(offscreen)"));
    // Set only for a window made here, so the destructor leaves a window passed to CreateForWindow
    // to its owner.
    context->ownsWindow_ = true;
    context->sdlContext_ = sdl->GL_CreateContext(context->window_);
    if (!context->sdlContext_) return fail(SdlErrorText(*sdl, "SDL_GL_CreateContext(3.3 core)"));
    if (!context->MakeCurrent()) return fail(SdlErrorText(*sdl, "SDL_GL_MakeCurrent"));
    if (!context->QueryAndCheck(&why)) return fail(why);
    return context;
}

// Returns null when both ways fail, and the warning then gives both reasons. A failed EGL attempt
// is not logged if SDL succeeds.
std::unique_ptr<GlContext> GlContext::CreateHeadless() {
    std::string eglWhy, sdlWhy;
    std::unique_ptr<GlContext> context = CreateEglSurfaceless(&eglWhy);
    if (!context) context = CreateSdlOffscreen(&sdlWhy);
    if (!context) {
        Log::Warning("Renderer: null (no headless OpenGL 3.3: EGL surfaceless: " + eglWhy +
                     "; SDL offscreen: " + sdlWhy + ")");
        return nullptr;
    }
    Log::Info(std::string("Renderer: headless OpenGL 3.3 (") + context->Description() + ", " + context->renderer() +
              ", " + context->version() + ")");
    return context;
}

// Stops at the first attribute SDL refuses, leaving the earlier ones set; SDL's error text then
// tells about that one.
bool GlContext::SetWindowAttributes(const SdlLibrary& sdl) {
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_CONTEXT_MAJOR_VERSION, kMajor},
        {SDL_GL_CONTEXT_MINOR_VERSION, kMinor},
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE},
        // Required for core profiles on some desktop drivers, harmless elsewhere.
        {SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG},
        {SDL_GL_RED_SIZE, 8},
        {SDL_GL_GREEN_SIZE, 8},
        {SDL_GL_BLUE_SIZE, 8},
        {SDL_GL_ALPHA_SIZE, 8},
        {SDL_GL_DEPTH_SIZE, 24},
        {SDL_GL_DOUBLEBUFFER, 1},
    };
    for (const auto& [attribute, value] : attributes) {
        if (sdl.GL_SetAttribute(attribute, value) != 0) return false;
    }
    return true;
}

// Puts a context on a window that the caller keeps owning and that must outlive it. The attributes
// are not set here, so SetWindowAttributes has to run before the window is created. A null window
// is reported as a failure.
std::unique_ptr<GlContext> GlContext::CreateForWindow(const SdlLibrary& sdl, SDL_Window* window) {
    std::string why;
    std::unique_ptr<GlContext> context(new GlContext(Kind::SdlWindow));
    context->sdl_ = &sdl;
    context->window_ = window;
    context->sdlContext_ = window ? sdl.GL_CreateContext(window) : nullptr;
    if (!context->sdlContext_) {
        why = window ? SdlErrorText(sdl, "SDL_GL_CreateContext(3.3 core)") : "no window";
    } else if (!context->MakeCurrent()) {
        why = SdlErrorText(sdl, "SDL_GL_MakeCurrent");
    } else {
        // The result can be ignored: a failed check always writes a reason, and a reason that is
        // not empty is what counts as failure below.
        context->QueryAndCheck(&why);
    }
    if (!why.empty()) {
        Log::Error("Renderer: no OpenGL 3.3 on the window: " + why);
        return nullptr;
    }
    Log::Info(std::string("Renderer: OpenGL 3.3 (") + context->Description() + ", " + context->renderer() + ", " +
              context->version() + ")");
    return context;
}

// Copes with a context that was only partly built, since each handle is tested first. A context
// current on this thread is released before it is deleted, and the window goes last because the
// context was made for it.
GlContext::~GlContext() {
    if (eglContext_) {
        if (eglGetCurrentContext() == eglContext_) {
            eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(eglDisplay_, eglContext_);
    }
    if (sdlContext_) {
        if (sdl_->GL_GetCurrentContext() == sdlContext_) sdl_->GL_MakeCurrent(window_, nullptr);
        sdl_->GL_DeleteContext(sdlContext_);
    }
    if (ownsWindow_ && window_) sdl_->DestroyWindow(window_);
}

// Binds the context to the calling thread and returns whether that worked. EGL reports success as
// true and SDL as 0, hence the two forms.
bool GlContext::MakeCurrent() {
    if (kind_ == Kind::EglSurfaceless) {
        // The bound client API is per thread; a context may be rebound on another thread.
        return eglBindAPI(EGL_OPENGL_API) && eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_);
    }
    return sdl_->GL_MakeCurrent(window_, sdlContext_) == 0;
}

// The surfaceless kind has no window, so this does nothing for it.
void GlContext::SwapBuffers() {
    if (window_) sdl_->GL_SwapWindow(window_);
}

const char* GlContext::Description() const {
    switch (kind_) {
        case Kind::EglSurfaceless: return "EGL surfaceless";
        case Kind::SdlOffscreen: return "SDL offscreen";
        case Kind::SdlWindow: return "SDL window";
    }
    return "unknown";
}

}  // namespace engine::gl
