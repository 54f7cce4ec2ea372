#pragma once
// Renderer: the render stage of the frame. Render() draws every enabled camera
// (Camera::allCameras, in depth order) into the screen or into its
// targetTexture; EndFrame() draws the frame's UI quads over the screen, clears
// the UI draw list and presents to the window. It is also the CameraRenderer
// behind Camera::Render and RenderTexture::ReadPixels.
//
// What is drawn: MeshRenderers with a MeshFilter, and SpriteRenderers, whose
// object's layer is in the camera's cullingMask; lit by the scene's Lights (or
// Light::Defaults; see Light for the sun, lamps, ambient and exposure), with the
// sun's shadows when it asks for them and a soft darkening wherever something
// stands on a surface. Without a GL context it is the null renderer: it draws
// nothing, and captures come back filled with the main camera's background colour.
//
// Headless, nobody looks at the screen between captures, and a frame must stay
// far cheaper than drawing 1280 x 720 pixels on a software rasteriser. So the
// headless renderer keeps each frame's screen passes and UI quads as draw data
// and draws the last frame only when it is captured; the GL context itself is
// made on first need (a capture, or a camera with a targetTexture). Captures
// show exactly the last frame either way.
//
// In a window the frame is kept the same way and compared with the one on
// screen: an idle menu would otherwise cost a software rasteriser a whole core.
// EndFrame draws and presents only when the draw data differ (or a camera drew
// into a render texture, or RequestRedraw was called); otherwise the screen,
// which still holds exactly this frame, stays as it is.
#include <memory>
#include <string>

#include "engine/core/detail/Subsystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"

namespace engine {

namespace backend {
class RenderBackend;
struct CameraPass;
}  // namespace backend

class Renderer final : public Subsystem, public CameraRenderer {
public:
    // A window's renderer comes from the GL layer: gl::CreateWindowRenderer.
    // Sets the Screen to width x height and draws off screen through the GL layer's
    // headless backend (on first need, see above); the null renderer when that fails.
    static std::unique_ptr<Renderer> CreateHeadless(int width = 1280, int height = 720);
    // Logs "Renderer: null (<why>)".
    static std::unique_ptr<Renderer> CreateNull(const std::string& why);
    // The window renderer's behaviour over any backend (the GL layer's; tests count what reaches it).
    static std::unique_ptr<Renderer> CreateWithBackend(std::unique_ptr<backend::RenderBackend> backend);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render() override;
    void EndFrame() override;
    void KeepPicture() override { keepPicture_ = true; }

    void RenderCamera(Camera& camera) override;
    Image ReadTarget(const RenderTexture& target, Image::Format format) override;
    void ReadTargetRows(const RenderTexture& target, Image::Format format, const ImageViewUser& use) override;

    // The last presented frame (cameras and UI), top row first, at the screen's size.
    // Draws nothing new.
    Image CaptureScreen(Image::Format format = Image::Format::RGB24);
    // The same frame handed to `use` without a copy (possibly bottom row first).
    void CaptureScreenRows(Image::Format format, const ImageViewUser& use);
    // Draws the last frame if it is waiting (headless) and blocks until every GL
    // command is done (for measurements).
    void Finish();

    // These three bring up the backend if it is not up yet.
    bool isNull();
    // "OpenGL (EGL surfaceless, llvmpipe ...)" or "null".
    std::string description();
    backend::RenderBackend& backend();

    // What one camera would draw now; the scene walk that feeds the backend.
    static backend::CameraPass BuildPass(const Camera& camera);

    // True: the plain look of earlier builds (one Lambert light and a flat ambient,
    // no shadows, no anti-aliasing, no tone curve), for side-by-side measurements.
    void SetBasicPath(bool basic);

    // The next EndFrame draws and presents even if nothing changed (the window was exposed).
    void RequestRedraw() { redrawRequested_ = true; }

private:
    struct KeptFrame;
    Renderer(std::unique_ptr<backend::RenderBackend> backend, bool presents);
    Renderer(int headlessWidth, int headlessHeight);  // deferred headless
    void DrawKeptFrame();
    bool ShownFrameDiffers() const;
    void PresentIfChanged();
    backend::CameraPass PassFor(const Camera& camera) const;

    std::unique_ptr<backend::RenderBackend> backend_;  // null until first need when headless
    std::unique_ptr<KeptFrame> kept_;             // null only for the null renderer
    std::unique_ptr<KeptFrame> shown_;            // windowed: the frame last presented
    bool presents_ = false;
    bool keepPicture_ = false;  // this frame draws and presents nothing new
    bool redrawRequested_ = false;
    bool failureLogged_ = false;
    bool basic_ = false;
};

}  // namespace engine
