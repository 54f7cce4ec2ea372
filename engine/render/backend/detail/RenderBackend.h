#pragma once
// The drawing side of the renderer: consumes camera passes and UI quads and
// owns whatever the pixels live in. GlBackend draws with OpenGL; NullBackend
// keeps clear colours only, for runs where no GL context can be had.
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/detail/ImageView.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/render/backend/detail/DrawItems.h"

namespace engine::backend {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Starts a frame on a screen of this many pixels; frees what dropped meshes,
    // images and render textures left behind.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Draws one camera into `target`, or into the screen when it is null.
    virtual void DrawPass(const CameraPass& pass, RenderTexture* target) = 0;
    // Clears the screen (colour and depth), for frames in which no camera draws to it.
    virtual void ClearScreen(glm::vec4 color) = 0;
    // Draws screen-space quads over the screen, in order, alpha-blended.
    virtual void DrawUi(const std::vector<UiQuad>& quads) = 0;
    // Shows the screen in the window, if there is one.
    virtual void Present() = 0;
    // The screen as last drawn, top row first.
    virtual Image ReadScreen(Image::Format format) = 0;
    // What the last pass into `target` left there; the clear colour when none drew into it.
    virtual Image ReadTarget(const RenderTexture& target, Image::Format format) = 0;
    // ReadScreen and ReadTarget handing their rows to `use` without a copy, where the backend can.
    virtual void ReadScreenRows(Image::Format format, const ImageViewUser& use) {
        use(ImageView::Of(ReadScreen(format)));
    }
    virtual void ReadTargetRows(const RenderTexture& target, Image::Format format, const ImageViewUser& use) {
        use(ImageView::Of(ReadTarget(target, format)));
    }
    // Blocks until everything queued is drawn (for measurements).
    virtual void Finish() {}
    // Screen passes anti-aliased (the default) or not.
    virtual void SetAntialiasing(bool) {}
    // Taken up by a new run (see KeepHeadlessBackends): nothing kept from the last one may show,
    // so what it remembers of past frames goes and its switches go back to their defaults.
    virtual void ForgetRun() {}

    virtual bool isNull() const = 0;
    virtual std::string description() const = 0;
};

}  // namespace engine::backend
