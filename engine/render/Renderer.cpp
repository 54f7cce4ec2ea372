// Renderer: the frame's render stage, GL-free. It turns the scene into camera
// passes (plain draw items) and hands them to a backend (gl/GlBackend, or
// gl/NullBackend when no context can be had).
//
// Index
//   [SECTION] creation     windowed, headless (backend on first need) and null renderers
//   [SECTION] scene walk   one camera's pass from mesh and sprite renderers
//   [SECTION] frame        Render, EndFrame, camera renders and read-backs; the
//                          headless kept frame, drawn when captured
#include "engine/render/Renderer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/NullBackend.h"

namespace engine {

// ---------------------------------------------------------------------------
// [SECTION] creation

// Headless: the last frame's screen passes and UI quads, as draw data.
struct Renderer::KeptFrame {
    int width = 0, height = 0;  // the screen's when the frame was rendered
    std::vector<gl::CameraPass> passes;
    std::vector<UiQuad> ui;
    bool drawn = false;  // already drawn into the backend's screen
};

Renderer::Renderer(std::unique_ptr<gl::RenderBackend> backend) : backend_(std::move(backend)) {}

Renderer::Renderer(int headlessWidth, int headlessHeight) : kept_(std::make_unique<KeptFrame>()) {
    kept_->width = headlessWidth;
    kept_->height = headlessHeight;
}

Renderer::~Renderer() {
    if (CameraRenderer::Current() == this) CameraRenderer::SetCurrent(nullptr);
}

std::unique_ptr<Renderer> Renderer::CreateNull(const std::string& why) {
    Log::Warning("Renderer: null (" + why + ")");
    return std::unique_ptr<Renderer>(new Renderer(std::make_unique<gl::NullBackend>(Screen::width, Screen::height)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(std::unique_ptr<gl::GlContext> context) {
    if (!context) return CreateNull("no OpenGL 3.3 context on the window");
    try {
        return std::unique_ptr<Renderer>(
            new Renderer(std::make_unique<gl::GlBackend>(std::move(context), true, Screen::width, Screen::height)));
    } catch (const std::exception& e) {
        return CreateNull(std::string("the OpenGL renderer cannot start: ") + e.what());
    }
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    Screen::width = width;
    Screen::height = height;
    return std::unique_ptr<Renderer>(new Renderer(width, height));
}

gl::RenderBackend& Renderer::backend() {
    if (backend_) return *backend_;
    // Headless, first need: a context costs tens of milliseconds and the driver's memory.
    std::unique_ptr<gl::GlContext> context = gl::GlContext::CreateHeadless();
    if (context) {
        try {
            backend_ = std::make_unique<gl::GlBackend>(std::move(context), false, Screen::width, Screen::height);
        } catch (const std::exception& e) {
            Log::Warning(std::string("Renderer: null (the OpenGL renderer cannot start: ") + e.what() + ")");
        }
    }
    // Without a context, CreateHeadless has already said "Renderer: null (...)" and why.
    if (!backend_) backend_ = std::make_unique<gl::NullBackend>(Screen::width, Screen::height);
    return *backend_;
}

bool Renderer::isNull() { return backend().isNull(); }
std::string Renderer::description() { return backend().description(); }

// ---------------------------------------------------------------------------
// [SECTION] scene walk

namespace {

bool InCullingMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

gl::MeshDraw ItemFor(const glm::mat4& model, const glm::mat4& view) {
    gl::MeshDraw item;
    item.model = model;
    item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    item.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    item.viewDepth = -(view * model[3]).z;
    return item;
}

bool Transparent(const glm::vec4& color) { return color.a < 1.0f; }

}  // namespace

gl::CameraPass Renderer::BuildPass(const Camera& camera) {
    gl::CameraPass pass;
    pass.width = camera.pixelWidth();
    pass.height = camera.pixelHeight();
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix();
    pass.clearColor = camera.clearColor;
    pass.backgroundColor = camera.backgroundColor;
    pass.mainCamera = camera.gameObject().CompareTag("MainCamera");
    const Light::Lighting light = Light::Current();
    pass.lighting = {light.toLight, light.color, light.ambient};

    for (MeshRenderer* renderer : MeshRenderer::live()) {
        if (!renderer->isActiveAndEnabled() || !InCullingMask(camera.cullingMask, renderer->gameObject().layer)) continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->Empty()) continue;
        const MeshRef& mesh = filter->sharedMesh();
        gl::MeshDraw base = ItemFor(renderer->transform().localToWorldMatrix(), pass.view);
        base.mesh = mesh;
        base.cullBackFaces = mesh->closed;
        // A mesh without sub-meshes draws whole with the first material.
        const std::vector<SubMesh> whole{SubMesh{0, static_cast<std::uint32_t>(mesh->indices.size())}};
        const std::vector<SubMesh>& parts = mesh->subMeshes.empty() ? whole : mesh->subMeshes;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Material& material = renderer->MaterialFor(i);
            gl::MeshDraw item = base;
            item.indexStart = parts[i].indexStart;
            item.indexCount = parts[i].indexCount;
            item.color = material.color;
            item.texture = material.texture ? material.texture->image() : nullptr;
            item.lit = !material.unlit;
            (Transparent(material.color) ? pass.transparent : pass.opaque).push_back(std::move(item));
        }
    }

    static const MeshRef quad = Mesh::Load("quad");
    for (SpriteRenderer* sprite : SpriteRenderer::live()) {
        if (!sprite->isActiveAndEnabled() || !InCullingMask(camera.cullingMask, sprite->gameObject().layer)) continue;
        const glm::vec2 size = sprite->size();
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        const glm::mat4 model = sprite->transform().localToWorldMatrix() *
                                glm::mat4(glm::vec4(size.x, 0, 0, 0), glm::vec4(0, size.y, 0, 0),
                                          glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
        gl::MeshDraw item = ItemFor(model, pass.view);
        item.mesh = quad;
        item.indexCount = static_cast<std::uint32_t>(quad->indices.size());
        item.color = sprite->color;
        item.texture = sprite->sprite->image();
        item.lit = false;
        item.cullBackFaces = false;
        pass.transparent.push_back(std::move(item));
    }

    // Nearest first lets the depth test skip hidden pixels; blended ones need farthest first.
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                     [](const gl::MeshDraw& a, const gl::MeshDraw& b) { return a.viewDepth < b.viewDepth; });
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const gl::MeshDraw& a, const gl::MeshDraw& b) { return a.viewDepth > b.viewDepth; });
    return pass;
}

// ---------------------------------------------------------------------------
// [SECTION] frame

void Renderer::Render() {
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (kept_) {
        // Headless: screen passes wait for a capture; render textures are asked for, so draw them.
        kept_->width = Screen::width;
        kept_->height = Screen::height;
        kept_->passes.clear();
        kept_->drawn = false;
        bool targetsBegun = false;
        for (Camera* camera : cameras) {
            if (!camera->targetTexture) {
                kept_->passes.push_back(BuildPass(*camera));
                continue;
            }
            if (!targetsBegun) backend().BeginFrame(Screen::width, Screen::height);
            targetsBegun = true;
            RenderCamera(*camera);
        }
        return;
    }
    backend_->BeginFrame(Screen::width, Screen::height);
    bool screenDrawn = false;
    for (Camera* camera : cameras) {
        RenderCamera(*camera);
        if (!camera->targetTexture) screenDrawn = true;
    }
    // No camera on the screen: show black, not the previous frame.
    if (!screenDrawn) backend_->ClearScreen({0.0f, 0.0f, 0.0f, 1.0f});
}

void Renderer::EndFrame() {
    std::vector<UiQuad> quads = UiDrawList::Frame().quads();
    UiDrawList::Frame().Clear();
    if (kept_) {
        kept_->ui = std::move(quads);
        return;
    }
    backend_->DrawUi(quads);
    backend_->Present();
}

void Renderer::DrawKeptFrame() {
    if (!kept_ || kept_->drawn) return;
    gl::RenderBackend& b = backend();
    b.BeginFrame(kept_->width, kept_->height);
    for (const gl::CameraPass& pass : kept_->passes) b.DrawPass(pass, nullptr);
    if (kept_->passes.empty()) b.ClearScreen({0.0f, 0.0f, 0.0f, 1.0f});
    b.DrawUi(kept_->ui);
    kept_->drawn = true;
}

void Renderer::RenderCamera(Camera& camera) {
    try {
        if (kept_ && !camera.targetTexture) {
            // Headless, on demand into the screen: it joins the kept frame.
            kept_->passes.push_back(BuildPass(camera));
            kept_->drawn = false;
            return;
        }
        backend().DrawPass(BuildPass(camera), camera.targetTexture.get());
    } catch (const std::exception& e) {
        // A target the driver refuses; the camera draws nothing and play goes on.
        if (!failureLogged_) Log::Error("Renderer: camera \"" + camera.gameObject().Path() + "\" not drawn: " + e.what());
        failureLogged_ = true;
    }
}

Image Renderer::ReadTarget(const RenderTexture& target, Image::Format format) { return backend().ReadTarget(target, format); }

Image Renderer::CaptureScreen(Image::Format format) {
    DrawKeptFrame();
    return backend().ReadScreen(format);
}

void Renderer::Finish() {
    DrawKeptFrame();
    backend().Finish();
}

}  // namespace engine
