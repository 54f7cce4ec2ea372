/*
 * Draws camera passes and UI quads with OpenGL, into the screen picture or into textures, then
 * shows the result or hands it back as pixels. A frame runs through BeginFrame, DrawPass for its
 * cameras, DrawUi, and then Present or a read. DrawPass refreshes the shadow map if needed, then
 * draws opaque meshes, contacts and blended meshes in that order. With antialiasing on, a screen
 * pass sets unresolved_, and ResolveScreen must turn that picture into the finished one in screen_
 * before the UI, presenting or reading uses it. Programs, caches and targets belong to one GL
 * context, so drawing and reading first make it current.
 */
#include "engine/render/gl/detail/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/detail/ColorSpace.h"
#include "engine/render/gl/detail/GpuMeshCache.h"
#include "engine/render/gl/detail/MultisampleTarget.h"
#include "engine/render/backend/detail/NullBackend.h"
#include "engine/render/gl/detail/RenderTarget.h"
#include "engine/render/gl/detail/ShaderProgram.h"
#include "engine/render/gl/detail/ShaderSources.h"
#include "engine/render/gl/detail/ShadowMap.h"
#include "engine/render/gl/detail/TextureCache.h"
#include "engine/render/gl/detail/UiPass.h"

namespace engine::gl {

// A surface shader with its uniform locations, looked up once so that drawing needs no search by
// name. Members are initialised in the order they are declared, so program has to stay first: the
// locations below query it. A variant can lack some uniforms, which is why SetLighting tests for a
// negative location before it sends the point lights or binds the shadow map.
struct GlBackend::SurfaceProgram {
    SurfaceProgram(const std::string& vertex, const std::string& fragment)
        : program(vertex.c_str(), fragment.c_str()) {}
    ShaderProgram program;
    int model = program.Uniform("uModel");
    int viewProjection = program.Uniform("uViewProjection");
    int normalMatrix = program.Uniform("uNormalMatrix");
    int color = program.Uniform("uColor");
    int texture = program.Uniform("uTexture");
    int lit = program.Uniform("uLit");
    int specular = program.Uniform("uSpecular");
    int camera = program.Uniform("uCamera");
    int toLight = program.Uniform("uToLight");
    int lightColor = program.Uniform("uLightColor");
    int sky = program.Uniform("uSky");
    int ground = program.Uniform("uGround");
    int exposure = program.Uniform("uExposure");
    int pointPosition = program.Uniform("uPointPosition");
    int pointColor = program.Uniform("uPointColor");
    int shadowMatrix = program.Uniform("uShadowMatrix");
    int shadowOffset = program.Uniform("uShadowOffset");
    int shadowMap = program.Uniform("uShadowMap");
};

namespace {

// Programs that make their vertices from gl_VertexID still need a vertex array bound in core profiles.
struct EmptyVertexArray {
    std::uint32_t vao = 0;
    EmptyVertexArray() { glGenVertexArrays(1, &vao); }
    ~EmptyVertexArray() { glDeleteVertexArrays(1, &vao); }
    EmptyVertexArray(const EmptyVertexArray&) = delete;
    EmptyVertexArray& operator=(const EmptyVertexArray&) = delete;
};

}  // namespace

// Built by DrawContacts the first time a pass has contacts. As in SurfaceProgram, program must
// come before the locations that query it.
struct GlBackend::ContactProgram {
    ShaderProgram program{shaders::kContactVertex, shaders::kContactFragment};
    int rect = program.Uniform("uRect");
    int height = program.Uniform("uHeight");
    int viewProjection = program.Uniform("uViewProjection");
    int footprint = program.Uniform("uFootprint");
    int axis = program.Uniform("uAxis");
    int reach = program.Uniform("uReach");
    EmptyVertexArray vertices;
};

// Built by ResolveScreen when a picture first needs smoothing, so a run that never takes that path
// does not pay for compiling it.
struct GlBackend::FxaaProgram {
    ShaderProgram program{shaders::kFxaaVertex, shaders::kFxaaFragment};
    int screen = program.Uniform("uScreen");
    int texel = program.Uniform("uTexel");
    EmptyVertexArray vertices;
};

// DrawShadowMap sets the light's matrix here once per map and the model matrix once per caster.
struct GlBackend::DepthProgram {
    ShaderProgram program{shaders::kDepthVertex, shaders::kDepthFragment};
    int model = program.Uniform("uModel");
    int viewProjection = program.Uniform("uViewProjection");
};

namespace {

// Unit 0 belongs to the surface texture, which DrawList rebinds as it goes. Keeping the shadow map
// on a unit of its own lets it stay bound through the whole list.
constexpr int kShadowUnit = 1;

}  // namespace

// The context has to be current before the first program or cache is made, as they create GL
// objects; a null context or one that cannot be made current throws. The order further down
// matters too: samples_ feeds DefaultAntialiasing, whose answer decides which buffers EnsureScreen
// makes, and ClearScreen needs those buffers.
GlBackend::GlBackend(std::unique_ptr<GlContext> context, bool presentToWindow, int screenWidth, int screenHeight)
    : context_(std::move(context)), presentToWindow_(presentToWindow) {
    if (!context_ || !context_->MakeCurrent()) throw std::runtime_error("the GL context cannot be made current");
    basic_ = std::make_unique<SurfaceProgram>(shaders::kSurfaceVertex, shaders::kBasicFragment);
    depth_ = std::make_unique<DepthProgram>();
    ui_ = std::make_unique<UiPass>();
    meshes_ = std::make_unique<GpuMeshCache>();
    textures_ = std::make_unique<TextureCache>(SoftwareRasteriser());
    samples_ = MultisampleTarget::SupportedSamples(4);
    antialiasing_ = DefaultAntialiasing();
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

// Logs the first GL error with the stage it was found after, then stays quiet until ForgetRun
// resets reportedError_. The loop empties the remaining error flags, so that they are not blamed
// on the next stage. The code is printed as hex: GL_INVALID_OPERATION reads 0x0502.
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

// Searches for the name inside the renderer string, because drivers add details around it. The
// answer steers both the texture cache and the choice of antialiasing.
bool GlBackend::SoftwareRasteriser() const {
    const std::string& r = context_->renderer();
    return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
           r.find("SWR") != std::string::npos;
}

// Reads samples_, which must be set before. Fewer than two samples cannot smooth an edge, and
// EnsureScreen stores 0 after a failed allocation, so both cases end in Fxaa.
GlBackend::Antialiasing GlBackend::DefaultAntialiasing() const {
    // A software rasteriser pays for every sample (4x costs more than the whole frame did), so it
    // smooths the finished picture instead.
    return samples_ >= 2 && !SoftwareRasteriser() ? Antialiasing::Multisample : Antialiasing::Fxaa;
}

// Brings the buffers in line with the given size and with antialiasing_. Afterwards screen_
// exists, and multisampled_ exists only in Multisample mode; the other methods test that pointer
// to learn where drawing goes. Callers pass at least 1 for each side and have the context current.
void GlBackend::EnsureScreen(int width, int height) {
    if (!screen_) {
        screen_ = std::make_unique<RenderTarget>(width, height);
    } else {
        screen_->Resize(width, height);
    }
    if (antialiasing_ != Antialiasing::Multisample || samples_ == 0) {
        multisampled_.reset();
        return;
    }
    if (multisampled_) {
        multisampled_->Resize(width, height);
        return;
    }
    try {
        multisampled_ = std::make_unique<MultisampleTarget>(width, height, samples_);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Renderer: no multisampling, smoothing edges afterwards (") + e.what() + ")");
        // Zero samples records the failure: from here on DefaultAntialiasing and UseAntialiasing
        // both settle for Fxaa, so the allocation is not tried again every frame.
        samples_ = 0;
        antialiasing_ = Antialiasing::Fxaa;
    }
}

// On means the mode that suits this driver, which can be Fxaa rather than Multisample.
void GlBackend::SetAntialiasing(bool on) { UseAntialiasing(on ? DefaultAntialiasing() : Antialiasing::None); }

// Returns the renderer to its starting state between runs while keeping programs and caches. The
// mode is set before the clear, so the clear reaches the buffers that the new mode uses.
void GlBackend::ForgetRun() {
    context_->MakeCurrent();
    // A new world's meshes may sit where the old ones did, with the same revisions.
    shadowValid_ = false;
    reportedError_ = false;
    UseAntialiasing(DefaultAntialiasing());
    ClearScreen({0.0f, 0.0f, 0.0f, 1.0f});
}

// Does nothing when the mode stays the same, after Multisample has been turned into Fxaa for a
// driver that could not provide it.
void GlBackend::UseAntialiasing(Antialiasing mode) {
    if (mode == Antialiasing::Multisample && samples_ == 0) mode = Antialiasing::Fxaa;
    if (mode == antialiasing_) return;
    context_->MakeCurrent();
    // The picture so far must be resolved under the old mode, because EnsureScreen may free the
    // multisampled buffer that holds it.
    ResolveScreen();
    antialiasing_ = mode;
    EnsureScreen(screen_->width(), screen_->height());
}

// Binds the buffer that screen passes draw into and notes that it needs resolving. Without
// antialiasing the passes draw straight into the final picture, so nothing is left to do later.
void GlBackend::BindScreenForDrawing() {
    if (multisampled_) {
        multisampled_->Bind();
    } else {
        screen_->Bind();
    }
    unresolved_ = antialiasing_ != Antialiasing::None;
}

// Leaves the finished picture in screen_, at most once for each round of drawing: the flag is
// cleared first, so a second call returns at once and does not smooth a smoothed picture again.
// Multisampling averages into screen_; Fxaa draws screen_ into smoothed_ and swaps the two.
// Pointers or texture names taken from screen_ before this call may therefore belong to the other
// buffer after it.
void GlBackend::ResolveScreen() {
    if (!unresolved_) return;
    unresolved_ = false;
    if (multisampled_) {
        multisampled_->Resolve(*screen_);
        return;
    }
    if (antialiasing_ != Antialiasing::Fxaa) return;
    if (!fxaa_) fxaa_ = std::make_unique<FxaaProgram>();
    if (!smoothed_) smoothed_ = std::make_unique<RenderTarget>(screen_->width(), screen_->height());
    // EnsureScreen resizes only screen_, so a smoothed_ left from an earlier frame may still have
    // the old size.
    smoothed_->Resize(screen_->width(), screen_->height());
    smoothed_->Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    fxaa_->program.Use();
    ShaderProgram::Set(fxaa_->screen, 0);
    // The size of one pixel in texture coordinates: a 1920 by 1080 screen gives about 0.00052 by
    // 0.00093. EnsureScreen's callers keep both sides at 1 or more, so neither division is by
    // zero.
    ShaderProgram::Set(fxaa_->texel, glm::vec2(1.0f / static_cast<float>(screen_->width()),
                                               1.0f / static_cast<float>(screen_->height())));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, screen_->colorTexture());
    glBindVertexArray(fxaa_->vertices.vao);
    // Three vertices, one triangle: no vertex buffer is read, since the shader works from
    // gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The smoothed picture is the screen now; the old one is drawn over next frame.
    std::swap(screen_, smoothed_);
    screen_->Bind();
}

// Call it before the frame's passes. The sweeps and the erase can free GL objects, so the context
// is made current first. A window with no area, 0 by 0, gets a 1 by 1 buffer. Nothing is cleared
// here; that is left to the passes or ClearScreen.
void GlBackend::BeginFrame(int screenWidth, int screenHeight) {
    context_->MakeCurrent();
    EnsureScreen(std::max(screenWidth, 1), std::max(screenHeight, 1));
    meshes_->Sweep();
    textures_->Sweep();
    std::erase_if(targets_, [](const TextureTarget& t) { return t.token.expired(); });
}

// Finds the frame buffer that goes with a texture's token, or null if this renderer has not drawn
// to it. Two handles match when neither is ordered before the other by owner, which compares what
// they share rather than their values and needs no lock on the weak token.
const RenderTarget* GlBackend::FindTarget(const RenderTexture& texture) const {
    if (!texture.backend) return nullptr;
    for (const TextureTarget& t : targets_) {
        if (!t.token.owner_before(texture.backend) && !texture.backend.owner_before(t.token)) return t.target.get();
    }
    return nullptr;
}

// Returns the texture's frame buffer, making it on first use at the texture's size. The context
// must be current, as both the erase and the new target touch GL objects.
RenderTarget& GlBackend::TargetFor(RenderTexture& texture) {
    if (const RenderTarget* found = FindTarget(texture)) return const_cast<RenderTarget&>(*found);
    // The texture's handle is only a token; the frame buffer stays here, so it is
    // freed with this context even when the texture outlives the renderer.
    // Targets made and dropped within one frame (a shot each) go before the next is made.
    std::erase_if(targets_, [](const TextureTarget& t) { return t.token.expired(); });
    auto token = std::make_shared<int>(0);
    // The list keeps only a weak token, while the strong one moves into the texture below. Once
    // the last holder of that token is gone it counts as expired, and the next erase here or in
    // BeginFrame frees the frame buffer.
    targets_.push_back({token, std::make_unique<RenderTarget>(texture.width(), texture.height())});
    texture.backend = std::move(token);
    return *targets_.back().target;
}

// Clears the multisampled buffer as well as screen_, so both show the same colour and nothing is
// left to resolve. The depth mask must be on, because glClear leaves depth alone while depth
// writes are off.
void GlBackend::ClearScreen(glm::vec4 color) {
    context_->MakeCurrent();
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    if (multisampled_) {
        multisampled_->Bind();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    screen_->Bind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    unresolved_ = false;
}

// Builds the program for a feature set on first use and keeps it. The flags are bits below
// kPointStep and the number of point lights is stored in multiples of it, so the division drops
// the flags: kPointStep * 3 + kTextured gives 3 lights with a texture.
GlBackend::SurfaceProgram& GlBackend::Surface(int variant) {
    std::unique_ptr<SurfaceProgram>& program = surfaces_[variant];
    if (!program) {
        program = std::make_unique<SurfaceProgram>(
            shaders::SurfaceVertex((variant & kShadowed) != 0),
            shaders::SurfaceFragment((variant & kShadowed) != 0, (variant & kSpecular) != 0, variant / kPointStep,
                                     (variant & kTextured) != 0, textures_->encodedSurfaces()));
    }
    return *program;
}

// Draws the items in the order given and changes program, texture and winding only where an item
// differs from the one before. The order is kept because blended items depend on it. Matrices and
// colours are sent for each item, as uniforms belong to the program in use.
void GlBackend::DrawList(const std::vector<backend::MeshDraw>& items, const backend::CameraPass& pass) {
    GLuint boundTexture = 0;
    bool culling = false, clockwise = false;  // DrawPass starts with culling off
    glFrontFace(GL_CCW);
    const bool linear = !pass.basic;
    const TextureCache::Use use = linear ? TextureCache::Use::Surface : TextureCache::Use::Ui;
    // The shadow flag also asks for shadowMap_, so a driver that could not make one gets programs
    // without shadows. The number of lights is capped as in SetLighting, which fills arrays of
    // that size.
    const int passVariant = (!pass.basic && pass.lighting.shadow.enabled && shadowMap_ ? kShadowed : 0) |
                            kPointStep *
                                static_cast<int>(std::min(pass.lighting.points.size(), backend::kMaxPointLights));
    // No variant has this value, so the first drawn item selects its program, whatever program was
    // in use before the call.
    int current = -1;
    std::uint64_t lightingSet = 0;  // variants whose pass uniforms are set
    const SurfaceProgram* s = nullptr;
    for (const backend::MeshDraw& item : items) {
        const std::size_t count = BindMesh(item);
        if (count == 0) continue;

        const GLuint texture = textures_->Get(item.texture, use);
        // Unlit draws and those that receive no shadow leave out what they would not use.
        const int lighting = item.lit ? (item.receiveShadows ? passVariant : passVariant & ~kShadowed) |
                                            (item.specular > 0.0f ? kSpecular : 0)
                                      : 0;
        // Basic passes use one program for all items, and -2 keeps its number apart from both the
        // real variants and the starting -1. Elsewhere an item whose texture is the white one
        // counts as untextured, which saves a lookup that would change nothing.
        const int variant = pass.basic ? -2 : lighting | (texture != textures_->white() ? kTextured : 0);
        if (variant != current) {
            current = variant;
            s = pass.basic ? basic_.get() : &Surface(variant);
            s->program.Use();
            // One bit per program, with kVariants standing for the basic one, so kVariants has to
            // stay below 64. A program keeps its uniforms when another is selected, so returning
            // to a variant later in the list needs no second SetLighting.
            const std::uint64_t bit = std::uint64_t{1} << (pass.basic ? kVariants : variant);
            if (!(lightingSet & bit)) {
                SetLighting(pass, *s);
                lightingSet |= bit;
            }
        }
        ShaderProgram::Set(s->model, item.model);
        ShaderProgram::Set(s->normalMatrix, item.normalMatrix);
        // Surface programs light in linear values, so the colour is converted; alpha is coverage
        // and stays as it is. The basic program takes the colour unconverted.
        ShaderProgram::Set(s->color,
                           linear ? glm::vec4(SrgbToLinear(glm::vec3(item.color)), item.color.a) : item.color);
        ShaderProgram::Set(s->lit, item.lit ? 1 : 0);
        ShaderProgram::Set(s->specular, item.specular);
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (item.cullBackFaces != culling) {
            culling = item.cullBackFaces;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        // A mirroring matrix turns counter-clockwise triangles clockwise. Unless the winding
        // follows, culling would remove the sides that face the camera.
        if (item.mirrored != clockwise) {
            clockwise = item.mirrored;
            glFrontFace(clockwise ? GL_CW : GL_CCW);
        }
        DrawRange(item, count);
    }
    // Winding is context state that outlives this call, so a mirrored last item must not flip
    // later draws.
    glFrontFace(GL_CCW);
}

// Darkens the picture around contacts by multiplying what is already there: a colour of 0.8 under
// a shade of 0.5 becomes 0.4. DrawPass calls it after the opaque meshes, whose depth it tests
// against, and before the transparent ones, which therefore are not darkened. Depth writes are off
// so that the quads do not hide anything drawn later, and the changed state is put back at the
// end.
void GlBackend::DrawContacts(const backend::CameraPass& pass) {
    if (pass.basic || pass.lighting.contacts.empty()) return;
    if (!contact_) contact_ = std::make_unique<ContactProgram>();
    const ContactProgram& c = *contact_;
    c.program.Use();
    ShaderProgram::Set(c.viewProjection, pass.projection * pass.view);
    glBindVertexArray(c.vertices.vao);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);  // colour times the shade, alpha kept
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Just above the surface below, without fighting it for depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    for (const backend::Contact& contact : pass.lighting.contacts) {
        ShaderProgram::Set(c.footprint, glm::vec4(contact.centre, contact.halfSize));
        ShaderProgram::Set(c.axis, contact.axis);
        ShaderProgram::Set(c.rect, glm::vec4(contact.areaMin, contact.areaMax));
        // The small lift and the polygon offset work together to keep the quad in front of the
        // surface it lies on.
        ShaderProgram::Set(c.height, contact.bottom + 0.002f);
        ShaderProgram::Set(c.reach, contact.reach);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Binds the mesh and returns how many indices may be drawn, with 0 meaning skip the item. The
// range is cut to what the mesh has: of 36 indices, a start of 30 and a count of 12 leave 6. The
// start is checked first, since the unsigned subtraction would wrap if it lay beyond the end.
std::size_t GlBackend::BindMesh(const backend::MeshDraw& item) {
    if (!item.mesh) return 0;
    const std::size_t available = item.mesh->indices.size();
    if (item.indexStart >= available) return 0;
    const std::size_t count = std::min<std::size_t>(item.indexCount, available - item.indexStart);
    return count > 0 && meshes_->Bind(item.mesh) ? count : 0;
}

// Needs the mesh bound by BindMesh and the count it returned. GL wants the start as a byte offset
// passed as a pointer, so index 30 becomes 120; widening before the multiplication keeps large
// starts from overflowing 32 bits.
void GlBackend::DrawRange(const backend::MeshDraw& item, std::size_t count) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.indexStart) *
                                                 sizeof(std::uint32_t)));
}

namespace {

// What the shadow map shows: the light's view and every caster's geometry and place.
std::uint64_t ShadowSignature(const backend::CameraPass& pass) {
    // Folds the bytes into one number, each step depending on the last, so a different order of
    // casters also gives a new signature. Anything added to DrawShadowMap that changes the map has
    // to be mixed in here too, or a stale map would be kept.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    mix(&pass.lighting.shadow.viewProjection, sizeof(glm::mat4));
    for (const backend::MeshDraw& item : pass.opaque) {
        if (!item.castShadows || !item.mesh) continue;
        const Mesh* mesh = item.mesh.get();
        const std::uint64_t revision = mesh->revision();
        // The address and revision stand in for the vertices, which would cost too much to hash
        // every frame.
        mix(&mesh, sizeof mesh);
        mix(&revision, sizeof revision);
        mix(&item.indexStart, sizeof item.indexStart);
        mix(&item.indexCount, sizeof item.indexCount);
        mix(&item.model, sizeof item.model);
    }
    return h;
}

}  // namespace

// Brings the shadow map up to date, drawing only if the signature differs from the last one or
// ForgetRun has marked the map invalid. It takes casters from the opaque list only, so transparent
// meshes cast no shadow. It binds its own target and program, so DrawPass runs it before binding
// the pass's target.
void GlBackend::DrawShadowMap(const backend::CameraPass& pass) {
    if (!shadowMap_) {
        try {
            shadowMap_ = std::make_unique<ShadowMap>(backend::kShadowMapSize);
        } catch (const std::exception& e) {
            // A driver without depth textures: the frame goes on unshadowed.
            Log::Warning(std::string("Renderer: no shadows (") + e.what() + ")");
            // Stops DrawPass from trying again, and warning again, on every later pass.
            shadowsUnavailable_ = true;
            return;
        }
    }
    // A room mostly stands still: the map from the last frame is still right.
    const std::uint64_t signature = ShadowSignature(pass);
    if (shadowValid_ && signature == shadowSignature_) return;
    shadowSignature_ = signature;
    shadowValid_ = true;
    shadowMap_->Begin();
    // Both sides: open meshes (planes, quads) cast too, and closed ones never leak light at their edges.
    glDisable(GL_CULL_FACE);
    depth_->program.Use();
    ShaderProgram::Set(depth_->viewProjection, pass.lighting.shadow.viewProjection);
    for (const backend::MeshDraw& item : pass.opaque) {
        if (!item.castShadows) continue;
        const std::size_t count = BindMesh(item);
        if (count == 0) continue;
        ShaderProgram::Set(depth_->model, item.model);
        DrawRange(item, count);
    }
    ShadowMap::End();
}

// Sends what stays the same for a whole pass to the program in use, so DrawList must have selected
// s first. The basic program takes only the first few values and returns early.
void GlBackend::SetLighting(const backend::CameraPass& pass, const SurfaceProgram& s) {
    const backend::Lighting& l = pass.lighting;
    ShaderProgram::Set(s.viewProjection, pass.projection * pass.view);
    ShaderProgram::Set(s.toLight, l.toLight);
    ShaderProgram::Set(s.texture, 0);
    ShaderProgram::Set(s.lightColor, l.color);
    if (pass.basic) {
        // One ambient colour stands for both directions here: 0.6 from the sky and 0.2 from the
        // ground give 0.4.
        ShaderProgram::Set(s.sky, (l.sky + l.ground) * 0.5f);
        return;
    }
    ShaderProgram::Set(s.sky, l.sky);
    ShaderProgram::Set(s.ground, l.ground);
    ShaderProgram::Set(s.exposure, l.exposure);
    ShaderProgram::Set(s.camera, pass.cameraPosition);

    const std::size_t points = std::min(l.points.size(), backend::kMaxPointLights);
    glm::vec4 pointPosition[backend::kMaxPointLights];
    glm::vec3 pointColor[backend::kMaxPointLights];
    for (std::size_t i = 0; i < points; ++i) {
        const float range = l.points[i].range;
        // The inverse square is worked out once here: a range of 4 gives 0.0625. A range of zero
        // or less takes a huge number instead of dividing by zero.
        pointPosition[i] = glm::vec4(l.points[i].position, range > 0.0f ? 1.0f / (range * range) : 1e30f);
        pointColor[i] = l.points[i].color;
    }
    if (points > 0 && s.pointPosition >= 0) {
        // Sends the whole array from its first float, which relies on the vectors lying next to
        // each other without padding.
        glUniform4fv(s.pointPosition, static_cast<GLsizei>(points), &pointPosition[0].x);
        glUniform3fv(s.pointColor, static_cast<GLsizei>(points), &pointColor[0].x);
    }

    if (s.shadowMap >= 0 && shadowMap_) {
        ShaderProgram::Set(s.shadowMap, kShadowUnit);
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
        // DrawList binds surface textures without choosing a unit, so unit 0 has to be active
        // again or they would replace the shadow map.
        glActiveTexture(GL_TEXTURE0);
        // Clip space to texture space: x, y and depth from -1..1 to 0..1.
        const glm::mat4 toTexture(glm::vec4(0.5f, 0, 0, 0), glm::vec4(0, 0.5f, 0, 0), glm::vec4(0, 0, 0.5f, 0),
                                  glm::vec4(0.5f, 0.5f, 0.5f, 1));
        // The matrices apply from right to left: a world position goes into the light's clip space
        // first and is then scaled and shifted. A clip x of 0.2 becomes 0.2 * 0.5 + 0.5 = 0.6.
        ShaderProgram::Set(s.shadowMatrix, toTexture * l.shadow.viewProjection);
        ShaderProgram::Set(s.shadowOffset, l.shadow.texelSize);
    }
}

// Draws one camera's view into a texture, or into the screen when target is null. Only screen
// passes go through antialiasing; a texture is drawn directly and leaves unresolved_ alone. The
// state set up here is what DrawList and DrawContacts count on.
void GlBackend::DrawPass(const backend::CameraPass& pass, RenderTexture* target) {
    context_->MakeCurrent();
    const bool shadows = !pass.basic && pass.lighting.shadow.enabled && !shadowsUnavailable_;
    if (shadows) DrawShadowMap(pass);
    if (target) {
        TargetFor(*target).Bind();
    } else {
        EnsureScreen(std::max(pass.width, 1), std::max(pass.height, 1));
        BindScreenForDrawing();
    }
    // Must come before the clears below, which skip depth while depth writes are off.
    glDepthMask(GL_TRUE);
    if (pass.clearColor) {
        glClearColor(pass.backgroundColor.r, pass.backgroundColor.g, pass.backgroundColor.b, pass.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Depth is cleared even when the colour is kept, so this pass lies over the earlier
        // picture instead of being hidden by its depth.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    glActiveTexture(GL_TEXTURE0);
    DrawList(pass.opaque, pass);
    DrawContacts(pass);
    if (!pass.transparent.empty()) {
        // Blended surfaces test against the opaque depth but do not hide each other.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawList(pass.transparent, pass);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    CheckErrors("a camera pass");
}

// Resolves even without quads, so the picture is finished either way. As unresolved_ is then
// false, a later Present or read does not run the smoothing over the UI.
void GlBackend::DrawUi(const std::vector<UiQuad>& quads) {
    context_->MakeCurrent();
    // The UI draws over the resolved picture, one sample a pixel: crisp as it was made.
    ResolveScreen();
    if (quads.empty()) return;
    screen_->Bind();
    ui_->Draw(quads, screen_->width(), screen_->height(), *textures_);
    CheckErrors("the UI pass");
}

// Copies the finished picture to the window and swaps; does nothing for a renderer without a
// window to present to. Source and destination have the same size, so the copy does not scale.
void GlBackend::Present() {
    if (!presentToWindow_) return;
    context_->MakeCurrent();
    ResolveScreen();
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
    ResolveScreen();
    return screen_->ReadPixels(format);
}

// Does not create a frame buffer for a texture that has none: it returns an image filled with the
// texture's last clear colour.
Image GlBackend::ReadTarget(const RenderTexture& target, Image::Format format) {
    context_->MakeCurrent();
    if (const RenderTarget* found = FindTarget(target)) return found->ReadPixels(format);
    // Never drawn by this renderer: what a target without a GL side reads.
    return backend::FilledImage(target.width(), target.height(), format,
                                {target.lastClear[0], target.lastClear[1], target.lastClear[2], target.lastClear[3]});
}

// Hands the rows to a callback instead of returning an image of its own, as ReadScreen does.
void GlBackend::ReadScreenRows(Image::Format format, const ImageViewUser& use) {
    context_->MakeCurrent();
    ResolveScreen();
    use(screen_->ReadRows(format));
}

void GlBackend::ReadTargetRows(const RenderTexture& target, Image::Format format, const ImageViewUser& use) {
    context_->MakeCurrent();
    if (const RenderTarget* found = FindTarget(target)) return use(found->ReadRows(format));
    // The temporary image lives until this statement ends, so the view is good during the callback
    // and must not be kept after it.
    use(ImageView::Of(ReadTarget(target, format)));
}

// Blocks until the GPU has carried out all commands issued so far; it neither resolves nor
// presents.
void GlBackend::Finish() {
    context_->MakeCurrent();
    glFinish();
}

}  // namespace engine::gl
