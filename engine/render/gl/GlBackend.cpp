#include "engine/render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/NullBackend.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/UiPass.h"

namespace engine::gl {

struct GlBackend::SurfaceProgram {
    ShaderProgram program{shaders::kSurfaceVertex, shaders::kSurfaceFragment};
    int model = program.Uniform("uModel");
    int viewProjection = program.Uniform("uViewProjection");
    int normalMatrix = program.Uniform("uNormalMatrix");
    int color = program.Uniform("uColor");
    int texture = program.Uniform("uTexture");
    int lit = program.Uniform("uLit");
    int toLight = program.Uniform("uToLight");
    int lightColor = program.Uniform("uLightColor");
    int ambient = program.Uniform("uAmbient");
};

GlBackend::GlBackend(std::unique_ptr<GlContext> context, bool presentToWindow, int screenWidth, int screenHeight)
    : context_(std::move(context)), presentToWindow_(presentToWindow) {
    if (!context_ || !context_->MakeCurrent()) throw std::runtime_error("the GL context cannot be made current");
    surface_ = std::make_unique<SurfaceProgram>();
    ui_ = std::make_unique<UiPass>();
    meshes_ = std::make_unique<GpuMeshCache>();
    textures_ = std::make_unique<TextureCache>();
    EnsureScreen(std::max(screenWidth, 1), std::max(screenHeight, 1));
    ClearScreen({0.0f, 0.0f, 0.0f, 1.0f});
    CheckErrors("start-up");
}

GlBackend::~GlBackend() {
    // The members below free GL objects; they need this context current.
    if (context_) context_->MakeCurrent();
}

std::string GlBackend::description() const {
    return std::string("OpenGL (") + context_->Description() + ", " + context_->renderer() + ")";
}

GlBackend::Counts GlBackend::counts() const { return {meshes_->size(), textures_->size(), targets_.size()}; }

void GlBackend::CheckErrors(const char* stage) {
#ifndef NDEBUG
    // Debug builds only: a glGetError round trip per stage stalls nothing in release.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !reportedError_) {
        reportedError_ = true;  // one line: later errors usually follow from the first
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        Log::Error(std::string("Renderer: GL error ") + code + " after " + stage);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
#else
    (void)stage;
#endif
}

void GlBackend::EnsureScreen(int width, int height) {
    if (!screen_) {
        screen_ = std::make_unique<RenderTarget>(width, height);
    } else {
        screen_->Resize(width, height);
    }
}

void GlBackend::BeginFrame(int screenWidth, int screenHeight) {
    context_->MakeCurrent();
    EnsureScreen(std::max(screenWidth, 1), std::max(screenHeight, 1));
    meshes_->Sweep();
    textures_->Sweep();
    std::erase_if(targets_, [](const TextureTarget& t) { return t.token.expired(); });
}

const RenderTarget* GlBackend::FindTarget(const RenderTexture& texture) const {
    if (!texture.backend) return nullptr;
    for (const TextureTarget& t : targets_) {
        if (!t.token.owner_before(texture.backend) && !texture.backend.owner_before(t.token)) return t.target.get();
    }
    return nullptr;
}

RenderTarget& GlBackend::TargetFor(RenderTexture& texture) {
    if (const RenderTarget* found = FindTarget(texture)) return const_cast<RenderTarget&>(*found);
    // The texture's handle is only a token; the frame buffer stays here, so it is
    // freed with this context even when the texture outlives the renderer.
    // Targets made and dropped within one frame (a shot each) go before the next is made.
    std::erase_if(targets_, [](const TextureTarget& t) { return t.token.expired(); });
    auto token = std::make_shared<int>(0);
    targets_.push_back({token, std::make_unique<RenderTarget>(texture.width(), texture.height())});
    texture.backend = std::move(token);
    return *targets_.back().target;
}

void GlBackend::ClearScreen(glm::vec4 color) {
    context_->MakeCurrent();
    screen_->Bind();
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::DrawList(const std::vector<MeshDraw>& items) {
    const SurfaceProgram& s = *surface_;
    GLuint boundTexture = 0;
    bool culling = false, clockwise = false;  // DrawPass starts with culling off
    glFrontFace(GL_CCW);
    for (const MeshDraw& item : items) {
        if (!item.mesh) continue;
        const std::size_t available = item.mesh->indices.size();
        if (item.indexStart >= available) continue;
        const std::size_t count = std::min<std::size_t>(item.indexCount, available - item.indexStart);
        if (count == 0 || !meshes_->Bind(item.mesh)) continue;

        ShaderProgram::Set(s.model, item.model);
        ShaderProgram::Set(s.normalMatrix, item.normalMatrix);
        ShaderProgram::Set(s.color, item.color);
        ShaderProgram::Set(s.lit, item.lit ? 1 : 0);
        const GLuint texture = textures_->Get(item.texture);
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (item.cullBackFaces != culling) {
            culling = item.cullBackFaces;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        if (item.mirrored != clockwise) {
            clockwise = item.mirrored;
            glFrontFace(clockwise ? GL_CW : GL_CCW);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.indexStart) * sizeof(std::uint32_t)));
    }
    glFrontFace(GL_CCW);
}

void GlBackend::DrawPass(const CameraPass& pass, RenderTexture* target) {
    context_->MakeCurrent();
    if (target) {
        TargetFor(*target).Bind();
    } else {
        EnsureScreen(std::max(pass.width, 1), std::max(pass.height, 1));
        screen_->Bind();
    }
    glDepthMask(GL_TRUE);
    if (pass.clearColor) {
        glClearColor(pass.backgroundColor.r, pass.backgroundColor.g, pass.backgroundColor.b, pass.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    const SurfaceProgram& s = *surface_;
    s.program.Use();
    ShaderProgram::Set(s.viewProjection, pass.projection * pass.view);
    ShaderProgram::Set(s.toLight, pass.lighting.toLight);
    ShaderProgram::Set(s.lightColor, pass.lighting.color);
    ShaderProgram::Set(s.ambient, pass.lighting.ambient);
    ShaderProgram::Set(s.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    DrawList(pass.opaque);
    if (!pass.transparent.empty()) {
        // Blended surfaces test against the opaque depth but do not hide each other.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawList(pass.transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    CheckErrors("a camera pass");
}

void GlBackend::DrawUi(const std::vector<UiQuad>& quads) {
    if (quads.empty()) return;
    context_->MakeCurrent();
    screen_->Bind();
    ui_->Draw(quads, screen_->width(), screen_->height(), *textures_);
    CheckErrors("the UI pass");
}

void GlBackend::Present() {
    if (!presentToWindow_) return;
    context_->MakeCurrent();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int w = screen_->width(), h = screen_->height();
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    context_->SwapBuffers();
    CheckErrors("presenting");
}

Image GlBackend::ReadScreen(Image::Format format) {
    context_->MakeCurrent();
    return screen_->ReadPixels(format);
}

Image GlBackend::ReadTarget(const RenderTexture& target, Image::Format format) {
    context_->MakeCurrent();
    if (const RenderTarget* found = FindTarget(target)) return found->ReadPixels(format);
    // Never drawn by this renderer: what a target without a GL side reads.
    return FilledImage(target.width(), target.height(), format,
                       {target.lastClear[0], target.lastClear[1], target.lastClear[2], target.lastClear[3]});
}

void GlBackend::Finish() {
    context_->MakeCurrent();
    glFinish();
}

}  // namespace engine::gl
