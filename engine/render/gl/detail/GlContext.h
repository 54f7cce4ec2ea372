#pragma once
// An OpenGL 3.3 core context made current on the calling thread, with GL entry points
// resolved through libepoxy. Headless runs get one without any display server; the
// windowed host gets one on its SDL window.
//
// Lifetime: GL objects (RenderTarget, buffers, shaders) must be destroyed while their
// context is alive and current; destroy them before the context.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
struct SdlLibrary;
}

namespace engine::gl {

class GlContext {
public:
    enum class Kind {
        EglSurfaceless,  // EGL on Mesa's surfaceless platform; draws only into frame buffer objects
        SdlOffscreen,    // SDL2's "offscreen" video driver with a hidden window
        SdlWindow,       // the windowed host's SDL window
    };

    // Tries EGL surfaceless, then SDL offscreen (which opens SDL2 only when EGL failed). Logs exactly one "Renderer:
    // ..." line naming the path taken and GL_RENDERER, or why neither worked; nullptr then, and the caller falls back
    // to a null renderer.
    static std::unique_ptr<GlContext> CreateHeadless();

    // One path each, without logging; on failure `whyNot` (if given) says why (for SDL offscreen,
    // also that SDL2 cannot be opened). Either leaves its display connection (EGL display, SDL
    // video) open for the rest of the process.
    static std::unique_ptr<GlContext> CreateEglSurfaceless(std::string* whyNot = nullptr);
    static std::unique_ptr<GlContext> CreateSdlOffscreen(std::string* whyNot = nullptr);

    // Sets the 3.3 core, RGBA8, 24-bit depth, double-buffered attributes. SDL reads them when a
    // window is created: call after SDL_Init(SDL_INIT_VIDEO) and before SDL_CreateWindow (with
    // SDL_WINDOW_OPENGL). Returns false (with SDL_GetError set) if SDL refused one.
    static bool SetWindowAttributes(const SdlLibrary& sdl);
    // A context on `window` (made through `sdl`, which must outlive it). Logs one
    // "Renderer: ..." line (an error line on failure, and nullptr).
    static std::unique_ptr<GlContext> CreateForWindow(const SdlLibrary& sdl, SDL_Window* window);

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes this context current on the calling thread again (after another was bound).
    bool MakeCurrent();
    // Presents the back buffer; does nothing for the surfaceless kind.
    void SwapBuffers();

    Kind kind() const { return kind_; }
    // "EGL surfaceless", "SDL offscreen" or "SDL window".
    const char* Description() const;
    // GL_RENDERER and GL_VERSION as the driver reported them when the context was made.
    const std::string& renderer() const { return renderer_; }
    const std::string& version() const { return version_; }
    // Major * 10 + minor, e.g. 33 or 45.
    int glVersion() const { return glVersion_; }

private:
    explicit GlContext(Kind kind) : kind_(kind) {}
    // Reads the version and renderer; false (with `whyNot`) if the context is below 3.3 core.
    bool QueryAndCheck(std::string* whyNot);

    Kind kind_;
    std::string renderer_;
    std::string version_;
    int glVersion_ = 0;

    // EGL surfaceless state (EGLDisplay, EGLContext).
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    // SDL state: the library, the window (owned only for the offscreen kind) and its SDL_GLContext.
    const SdlLibrary* sdl_ = nullptr;
    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    bool ownsWindow_ = false;
};

}  // namespace engine::gl
