#pragma once
// The OpenGL backend. Cameras that draw to the screen draw into an off-screen
// target the size of the screen (multisampled where the driver can, resolved
// before the UI draws, before read-backs and before presenting); presenting
// copies it into the window. Reading
// the screen back therefore always sees the last frame, which a window's back
// buffer does not promise after a swap, and headless runs need no window at all.
//
// Owns its context: every GL object here is made and freed with it current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/detail/GlContext.h"
#include "engine/render/backend/detail/RenderBackend.h"

namespace engine::gl {

class GpuMeshCache;
class MultisampleTarget;
class RenderTarget;
class ShadowMap;
class ShaderProgram;
class TextureCache;
class UiPass;

class GlBackend final : public backend::RenderBackend {
public:
    // `presentToWindow`: Present copies the screen into the context's window and swaps.
    // Throws std::runtime_error when the shaders or the screen target cannot be made.
    GlBackend(std::unique_ptr<GlContext> context, bool presentToWindow, int screenWidth, int screenHeight);
    ~GlBackend() override;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawPass(const backend::CameraPass& pass, RenderTexture* target) override;
    void ClearScreen(glm::vec4 color) override;
    void DrawUi(const std::vector<UiQuad>& quads) override;
    void Present() override;
    Image ReadScreen(Image::Format format) override;
    Image ReadTarget(const RenderTexture& target, Image::Format format) override;
    void ReadScreenRows(Image::Format format, const ImageViewUser& use) override;
    void ReadTargetRows(const RenderTexture& target, Image::Format format, const ImageViewUser& use) override;
    void Finish() override;
    void SetAntialiasing(bool on) override;
    void ForgetRun() override;

    // How screen passes are smoothed: multisampled 4x where the driver can and is hardware, else
    // FXAA over the finished picture (before the UI, which stays crisp).
    enum class Antialiasing { None, Multisample, Fxaa };
    void UseAntialiasing(Antialiasing mode);  // Multisample falls back to Fxaa without multisampling
    Antialiasing antialiasing() const { return antialiasing_; }

    bool isNull() const override { return false; }
    std::string description() const override;

    // What the caches hold now (meshes uploaded, textures, render-texture targets).
    struct Counts {
        std::size_t meshes, textures, targets;
    };
    Counts counts() const;

private:
    struct SurfaceProgram;
    struct DepthProgram;
    struct ContactProgram;
    struct FxaaProgram;
    // A variant: kShadowed | kSpecular | kTextured, plus kPointStep times the lamp count.
    static constexpr int kShadowed = 1, kSpecular = 2, kTextured = 4, kPointStep = 8;
    static constexpr int kVariants = kPointStep *
                                     (static_cast<int>(backend::kMaxPointLights) + 1);  // fits lightingSet's bits
    struct TextureTarget {
        std::weak_ptr<void> token;  // the RenderTexture's backend handle
        std::unique_ptr<RenderTarget> target;
    };

    RenderTarget& TargetFor(RenderTexture& texture);
    const RenderTarget* FindTarget(const RenderTexture& texture) const;
    void EnsureScreen(int width, int height);
    Antialiasing DefaultAntialiasing() const;
    bool SoftwareRasteriser() const;
    void BindScreenForDrawing();
    void ResolveScreen();
    void DrawShadowMap(const backend::CameraPass& pass);
    void SetLighting(const backend::CameraPass& pass, const SurfaceProgram& s);
    SurfaceProgram& Surface(int variant);  // made on first use
    void DrawList(const std::vector<backend::MeshDraw>& items, const backend::CameraPass& pass);
    void DrawContacts(const backend::CameraPass& pass);
    // Binds the item's mesh; the number of its indices to draw, 0 when there is nothing to draw.
    std::size_t BindMesh(const backend::MeshDraw& item);
    static void DrawRange(const backend::MeshDraw& item, std::size_t count);
    void CheckErrors(const char* stage);

    std::unique_ptr<GlContext> context_;  // declared first, so it goes last
    bool presentToWindow_;
    std::unique_ptr<RenderTarget> screen_;
    std::unique_ptr<MultisampleTarget> multisampled_;  // only while multisampling
    std::unique_ptr<RenderTarget> smoothed_;  // FXAA's output, swapped with screen_
    std::unique_ptr<FxaaProgram> fxaa_;
    std::unique_ptr<SurfaceProgram> surfaces_[kVariants];  // by variant
    std::unique_ptr<SurfaceProgram> basic_;
    std::unique_ptr<ContactProgram> contact_;
    std::unique_ptr<DepthProgram> depth_;
    std::unique_ptr<ShadowMap> shadowMap_;  // made with the first shadowed pass
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<GpuMeshCache> meshes_;
    std::unique_ptr<TextureCache> textures_;
    std::vector<TextureTarget> targets_;
    bool reportedError_ = false;
    int samples_ = 0;  // what the driver gives, 0: no multisampling
    Antialiasing antialiasing_ = Antialiasing::None;
    bool unresolved_ = false;  // passes drawn since the last resolve or FXAA pass
    std::uint64_t shadowSignature_ = 0;  // of what shadowMap_ holds
    bool shadowValid_ = false;
    bool shadowsUnavailable_ = false;  // the shadow map could not be made
};

}  // namespace engine::gl
