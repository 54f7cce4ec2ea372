// Renderer: the frame's render stage, GL-free. It turns the scene into camera
// passes (plain draw items) and hands them to a backend (the GL layer's, or
// backend/NullBackend when no context can be had).
//
// Index
//   [SECTION] creation     windowed, headless (backend on first need) and null renderers
//   [SECTION] scene walk   one camera's pass from mesh and sprite renderers
//   [SECTION] frame        Render, EndFrame, camera renders and read-backs; the
//                          headless kept frame, drawn when captured
#include "engine/render/detail/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <stdexcept>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/FrameCompare.h"
#include "engine/render/detail/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/render/backend/detail/HeadlessBackend.h"
#include "engine/render/backend/detail/NullBackend.h"

namespace engine {

// ---------------------------------------------------------------------------
// [SECTION] creation

// The last frame's screen passes and UI quads, as draw data.
struct Renderer::KeptFrame {
    int width = 0, height = 0;  // the screen's when the frame was rendered
    std::vector<backend::CameraPass> passes;
    std::vector<UiQuad> ui;
    bool drawn = false;          // already drawn into the backend's screen
    bool targetsDrawn = false;   // a camera drew into a render texture, which the screen may show
    std::vector<std::uint64_t> meshRevisions;  // of the shown frame's meshes, when it was drawn
};

Renderer::Renderer(std::unique_ptr<backend::RenderBackend> backend, bool presents)
    : backend_(std::move(backend)), presents_(presents) {
    if (presents_) kept_ = std::make_unique<KeptFrame>();
}

Renderer::Renderer(int headlessWidth, int headlessHeight) : kept_(std::make_unique<KeptFrame>()) {
    kept_->width = headlessWidth;
    kept_->height = headlessHeight;
}

Renderer::~Renderer() {
    if (CameraRenderer::Current() == this) CameraRenderer::SetCurrent(nullptr);
    // A headless renderer's backend may serve the next run of this process.
    if (kept_ && !presents_ && backend_) backend::ReturnHeadlessBackend(std::move(backend_));
}

std::unique_ptr<Renderer> Renderer::CreateNull(const std::string& why) {
    Log::Warning("Renderer: null (" + why + ")");
    return std::unique_ptr<Renderer>(
        new Renderer(std::make_unique<backend::NullBackend>(Screen::width, Screen::height), false));
}

std::unique_ptr<Renderer> Renderer::CreateWithBackend(std::unique_ptr<backend::RenderBackend> backend) {
    return std::unique_ptr<Renderer>(new Renderer(std::move(backend), true));
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    Screen::width = width;
    Screen::height = height;
    return std::unique_ptr<Renderer>(new Renderer(width, height));
}

backend::RenderBackend& Renderer::backend() {
    if (backend_) return *backend_;
    // Headless, first need: the GL layer makes it (and logs why when it cannot).
    backend_ = backend::MakeHeadlessBackend(Screen::width, Screen::height);
    if (!backend_) backend_ = std::make_unique<backend::NullBackend>(Screen::width, Screen::height);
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

backend::MeshDraw ItemFor(const glm::mat4& model, const glm::mat4& view) {
    backend::MeshDraw item;
    item.model = model;
    item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    item.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    item.viewDepth = -(view * model[3]).z;
    return item;
}

bool Transparent(const glm::vec4& color) { return color.a < 1.0f; }

struct Box {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    bool Empty() const { return min.x > max.x; }
    void Add(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Box& b) {
        if (!b.Empty()) {
            Add(b.min);
            Add(b.max);
        }
    }
};

// The mesh's bounds, kept per mesh revision: a walk over every vertex each frame would cost more than the rest.
Box LocalBounds(const MeshRef& mesh) {
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t revision;
        std::size_t vertices;
        Box box;
    };
    static std::unordered_map<const Mesh*, Entry> cache;
    auto it = cache.find(mesh.get());
    if (it != cache.end() && !it->second.mesh.expired() && it->second.mesh.lock() == mesh &&
        it->second.revision == mesh->revision() && it->second.vertices == mesh->vertices.size()) {
        return it->second.box;
    }
    if (cache.size() > 4096) std::erase_if(cache, [](const auto& e) { return e.second.mesh.expired(); });
    Box box;
    for (const glm::vec3& v : mesh->vertices) box.Add(v);
    cache[mesh.get()] = {mesh, mesh->revision(), mesh->vertices.size(), box};
    return box;
}

Box WorldBounds(const Box& local, const glm::mat4& model) {
    Box box;
    if (local.Empty()) return box;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                               (i & 4) ? local.max.z : local.min.z);
        box.Add(glm::vec3(model * glm::vec4(corner, 1.0f)));
    }
    return box;
}

// One lit, opaque renderer as the lighting set-up sees it.
struct Body {
    Box box;  // in the world
    bool casts, receives;
    std::size_t firstItem, itemEnd;  // its draws in the pass's opaque list
    Box local;  // the mesh's own bounds
    glm::mat4 model;
};

// Where a body stands, as a rectangle on the ground: turned with it when it stands upright (turned
// about the vertical only), else its world bounds.
void Footprint(const Body& b, backend::Contact& contact) {
    const glm::vec3 up = glm::vec3(b.model[1]);
    const glm::vec2 x(b.model[0].x, b.model[0].z), z(b.model[2].x, b.model[2].z);
    const float upLength = glm::length(up), xLength = glm::length(x), zLength = glm::length(z);
    if (upLength > 0.0f && std::abs(up.y) > 0.999f * upLength && xLength > 1e-6f && zLength > 1e-6f) {
        const glm::vec3 centre = glm::vec3(b.model * glm::vec4((b.local.min + b.local.max) * 0.5f, 1.0f));
        const glm::vec3 half = (b.local.max - b.local.min) * 0.5f;
        contact.centre = {centre.x, centre.z};
        contact.halfSize = {half.x * xLength, half.z * zLength};
        contact.axis = x / xLength;
        return;
    }
    contact.centre = {(b.box.min.x + b.box.max.x) * 0.5f, (b.box.min.z + b.box.max.z) * 0.5f};
    contact.halfSize = {(b.box.max.x - b.box.min.x) * 0.5f, (b.box.max.z - b.box.min.z) * 0.5f};
    contact.axis = {1.0f, 0.0f};
}

// An orthographic view along the light that holds every shadow caster and receiver.
backend::Shadow FitShadow(const std::vector<Body>& bodies, glm::vec3 toLight, int mapSize) {
    backend::Shadow shadow;
    Box scene;
    for (const Body& b : bodies) {
        if (b.casts || b.receives) scene.Add(b.box);
    }
    if (scene.Empty() || glm::dot(toLight, toLight) < 1e-6f) return shadow;
    const glm::vec3 centre = (scene.min + scene.max) * 0.5f;
    const float radius = std::max(glm::length(scene.max - scene.min) * 0.5f, 0.01f);
    const glm::vec3 dir = glm::normalize(toLight);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(centre + dir * radius * 2.0f, centre, up);
    Box inLight;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? scene.max.x : scene.min.x, (i & 2) ? scene.max.y : scene.min.y,
                               (i & 4) ? scene.max.z : scene.min.z);
        inLight.Add(glm::vec3(view * glm::vec4(corner, 1.0f)));
    }
    // Looking down -Z: near and far are the negated z range, with a little room on both sides.
    const float margin = radius * 0.02f;
    const glm::mat4 projection = glm::ortho(inLight.min.x - margin, inLight.max.x + margin, inLight.min.y - margin,
                                            inLight.max.y + margin, -inLight.max.z - margin, -inLight.min.z + margin);
    shadow.enabled = true;
    shadow.viewProjection = projection * view;
    shadow.texelSize = std::max(inLight.max.x - inLight.min.x, inLight.max.y - inLight.min.y) /
                       static_cast<float>(mapSize);
    return shadow;
}

// Bodies standing on a receiver (their underside within a few millimetres of its top, their middle
// above it), largest footprint first. Flat things (rugs) and receivers themselves darken nothing.
std::vector<backend::Contact> FindContacts(const std::vector<Body>& bodies) {
    constexpr float kTouch = 0.03f, kFlat = 0.05f, kWider = 2.0f;
    std::vector<std::pair<float, backend::Contact>> found;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Box& c = bodies[i].box;
        if (!bodies[i].casts || c.max.y - c.min.y < kFlat) continue;
        const glm::vec2 middle((c.min.x + c.max.x) * 0.5f, (c.min.z + c.max.z) * 0.5f);
        const auto under = std::find_if(bodies.begin(), bodies.end(), [&](const Body& r) {
            return &r != &bodies[i] && r.receives && std::abs(r.box.max.y - c.min.y) < kTouch &&
                   middle.x >= r.box.min.x && middle.x <= r.box.max.x && middle.y >= r.box.min.z &&
                   middle.y <= r.box.max.z && r.box.min.y < c.min.y;
        });
        if (under == bodies.end()) continue;
        backend::Contact contact;
        Footprint(bodies[i], contact);
        const glm::vec2 size = contact.halfSize * 2.0f;
        // A base the body fills (a chair's plinth, a bed's frame) is the same piece: no darkened ledge.
        const Box& r = under->box;
        if ((r.max.x - r.min.x) * (r.max.z - r.min.z) < kWider * size.x * size.y) continue;
        contact.bottom = r.max.y;
        contact.reach = std::clamp(0.5f * std::min(size.x, size.y), 0.05f, 0.4f);
        contact.areaMin = {r.min.x, r.min.z};
        contact.areaMax = {r.max.x, r.max.z};
        found.push_back({size.x * size.y, contact});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<backend::Contact> contacts;
    for (std::size_t i = 0; i < found.size() && i < backend::kMaxContacts; ++i) contacts.push_back(found[i].second);
    return contacts;
}

// Ray from p along d (unit), up to `length`: does it pass through the box?
bool RayMeetsBox(glm::vec3 p, glm::vec3 d, float length, const Box& box) {
    float near = 0.0f, far = length;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (p[axis] < box.min[axis] || p[axis] > box.max[axis]) return false;
            continue;
        }
        float t0 = (box.min[axis] - p[axis]) / d[axis], t1 = (box.max[axis] - p[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    return true;
}

// Walls and ceilings that cast no shadow (so that a room is not dark inside) still keep the sun off
// what hangs on them on the room's side: a window frame, a door, a shelf whose light would have to
// pass through the wall casts no shadow into the room. Bodies further out (furniture) cast as ever.
void KeepSunOffWhatHangsOnWalls(std::vector<Body>& bodies, glm::vec3 toLight, std::vector<backend::MeshDraw>& opaque) {
    constexpr float kHanging = 0.35f, kWallSize = 1.0f;
    if (glm::dot(toLight, toLight) < 1e-6f) return;
    const glm::vec3 dir = glm::normalize(toLight);
    std::vector<const Body*> walls;
    for (const Body& b : bodies) {
        const glm::vec3 size = b.box.max - b.box.min;
        const int large = (size.x >= kWallSize) + (size.y >= kWallSize) + (size.z >= kWallSize);
        if (!b.casts && large >= 2) walls.push_back(&b);
    }
    for (Body& b : bodies) {
        if (!b.casts) continue;
        const glm::vec3 centre = (b.box.min + b.box.max) * 0.5f;
        const bool behindWall = std::any_of(walls.begin(), walls.end(),
                                            [&](const Body* w) { return RayMeetsBox(centre, dir, kHanging, w->box); });
        if (!behindWall) continue;
        b.casts = false;
        for (std::size_t i = b.firstItem; i < b.itemEnd; ++i) opaque[i].castShadows = false;
    }
}

// Rods thinner than two of the sun's map texels (balloon strings, cords) would cast a dotted line,
// as the map catches them only now and then: they cast nothing. Flat things cast as ever.
void DropCastersThinnerThanTheMap(std::vector<Body>& bodies, float texelSize, std::vector<backend::MeshDraw>& opaque) {
    constexpr float kTexels = 2.0f;
    for (Body& b : bodies) {
        if (!b.casts) continue;
        const glm::vec3 size = (b.local.max - b.local.min) * glm::vec3(glm::length(glm::vec3(b.model[0])),
                                                                       glm::length(glm::vec3(b.model[1])),
                                                                       glm::length(glm::vec3(b.model[2])));
        const float smallest = std::min({size.x, size.y, size.z});
        const float middle = size.x + size.y + size.z - smallest - std::max({size.x, size.y, size.z});
        if (middle >= kTexels * texelSize) continue;
        b.casts = false;
        for (std::size_t i = b.firstItem; i < b.itemEnd; ++i) opaque[i].castShadows = false;
    }
}

// The point lights nearest the camera.
std::vector<backend::PointLight> NearestPoints(glm::vec3 cameraPosition) {
    std::vector<backend::PointLight> points;
    for (const Light::PointLight& p : Light::Points()) points.push_back({p.position, p.color, p.range});
    std::stable_sort(points.begin(), points.end(), [&](const backend::PointLight& a, const backend::PointLight& b) {
        return glm::distance(a.position, cameraPosition) < glm::distance(b.position, cameraPosition);
    });
    if (points.size() > backend::kMaxPointLights) points.resize(backend::kMaxPointLights);
    return points;
}

}  // namespace

backend::CameraPass Renderer::BuildPass(const Camera& camera) {
    backend::CameraPass pass;
    pass.width = camera.pixelWidth();
    pass.height = camera.pixelHeight();
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix();
    pass.clearColor = camera.clearColor;
    pass.backgroundColor = camera.backgroundColor;
    pass.mainCamera = camera.gameObject().CompareTag("MainCamera");
    pass.cameraPosition = camera.transform().position();
    const Light::Lighting light = Light::Current();
    pass.lighting.toLight = light.toLight;
    pass.lighting.color = light.color;
    pass.lighting.sky = light.sky;
    pass.lighting.ground = light.ground;
    pass.lighting.exposure = light.exposure;
    pass.lighting.points = NearestPoints(pass.cameraPosition);

    std::vector<Body> bodies;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        if (!renderer->isActiveAndEnabled() || !InCullingMask(camera.cullingMask, renderer->gameObject().layer))
            continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->Empty()) continue;
        const MeshRef& mesh = filter->sharedMesh();
        backend::MeshDraw base = ItemFor(renderer->transform().localToWorldMatrix(), pass.view);
        base.mesh = mesh;
        base.cullBackFaces = mesh->closed;
        base.castShadows = renderer->castShadows;
        base.receiveShadows = renderer->receiveShadows;
        // A mesh without sub-meshes draws whole with the first material.
        const std::vector<SubMesh> whole{SubMesh{0, static_cast<std::uint32_t>(mesh->indices.size())}};
        const std::vector<SubMesh>& parts = mesh->subMeshes.empty() ? whole : mesh->subMeshes;
        bool opaque = false, opaqueLit = false;
        const std::size_t firstItem = pass.opaque.size();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Material& material = renderer->MaterialFor(i, mesh.get());
            backend::MeshDraw item = base;
            item.indexStart = parts[i].indexStart;
            item.indexCount = parts[i].indexCount;
            item.color = material.color;
            item.texture = material.texture ? material.texture->image() : nullptr;
            item.lit = !material.unlit;
            item.specular = std::clamp(material.specular, 0.0f, 1.0f);
            // Blended surfaces let light through; they neither cast nor stand anything on.
            if (Transparent(material.color)) item.castShadows = false;
            opaque = opaque || !Transparent(material.color);
            opaqueLit = opaqueLit || (!Transparent(material.color) && !material.unlit);
            (Transparent(material.color) ? pass.transparent : pass.opaque).push_back(std::move(item));
        }
        if (opaque) {
            const Box local = LocalBounds(mesh);
            bodies.push_back({WorldBounds(local, base.model), base.castShadows, base.receiveShadows && opaqueLit,
                              firstItem, pass.opaque.size(), local, base.model});
        }
    }
    pass.lighting.contacts = FindContacts(bodies);  // contact darkening is no sunlight: walls leave it
    if (light.shadows) {
        KeepSunOffWhatHangsOnWalls(bodies, light.toLight, pass.opaque);
        pass.lighting.shadow = FitShadow(bodies, light.toLight, backend::kShadowMapSize);
        DropCastersThinnerThanTheMap(bodies, pass.lighting.shadow.texelSize, pass.opaque);
    }

    static const MeshRef quad = Mesh::Load("quad");
    for (SpriteRenderer* sprite : SpriteRenderer::live()) {
        if (!sprite->isActiveAndEnabled() || !InCullingMask(camera.cullingMask, sprite->gameObject().layer)) continue;
        const glm::vec2 size = sprite->size();
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        const glm::mat4 model = sprite->transform().localToWorldMatrix() *
                                glm::mat4(glm::vec4(size.x, 0, 0, 0), glm::vec4(0, size.y, 0, 0),
                                          glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
        backend::MeshDraw item = ItemFor(model, pass.view);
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
                     [](const backend::MeshDraw& a, const backend::MeshDraw& b) { return a.viewDepth < b.viewDepth; });
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const backend::MeshDraw& a, const backend::MeshDraw& b) { return a.viewDepth > b.viewDepth; });
    return pass;
}

// ---------------------------------------------------------------------------
// [SECTION] frame

backend::CameraPass Renderer::PassFor(const Camera& camera) const {
    backend::CameraPass pass = BuildPass(camera);
    pass.basic = basic_;
    if (basic_) pass.lighting.shadow.enabled = false;
    return pass;
}

void Renderer::SetBasicPath(bool basic) {
    basic_ = basic;
    if (kept_) kept_->drawn = false;
    backend().SetAntialiasing(!basic);
}

void Renderer::Render() {
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (kept_) {
        // Screen passes wait for a capture (headless) or EndFrame (windowed); render textures
        // are asked for, so draw them.
        kept_->width = Screen::width;
        kept_->height = Screen::height;
        kept_->passes.clear();
        kept_->drawn = false;
        kept_->targetsDrawn = false;
        bool targetsBegun = false;
        for (Camera* camera : cameras) {
            if (!camera->targetTexture) {
                kept_->passes.push_back(PassFor(*camera));
                continue;
            }
            if (!targetsBegun) backend().BeginFrame(Screen::width, Screen::height);
            targetsBegun = true;
            kept_->targetsDrawn = true;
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
    if (keepPicture_) {
        // The kept frame (headless) or the window's front buffer still holds the last picture.
        keepPicture_ = false;
        return;
    }
    if (kept_) {
        kept_->ui = std::move(quads);
        if (presents_) PresentIfChanged();
        return;
    }
    backend_->DrawUi(quads);
    backend_->Present();
}

bool Renderer::ShownFrameDiffers() const {
    if (!shown_ || kept_->targetsDrawn || kept_->width != shown_->width || kept_->height != shown_->height)
        return true;
    return !SamePasses(kept_->passes, shown_->passes) || !SameUi(kept_->ui, shown_->ui) ||
           MeshRevisions(kept_->passes) != shown_->meshRevisions;
}

void Renderer::PresentIfChanged() {
    if (!redrawRequested_ && !ShownFrameDiffers()) {
        kept_->drawn = true;  // the screen holds exactly this frame already
        return;
    }
    redrawRequested_ = false;
    DrawKeptFrame();
    backend_->Present();
    if (!shown_) shown_ = std::make_unique<KeptFrame>();
    *shown_ = *kept_;
    shown_->meshRevisions = MeshRevisions(shown_->passes);
}

void Renderer::DrawKeptFrame() {
    if (!kept_ || kept_->drawn) return;
    backend::RenderBackend& b = backend();
    b.BeginFrame(kept_->width, kept_->height);
    for (const backend::CameraPass& pass : kept_->passes) b.DrawPass(pass, nullptr);
    if (kept_->passes.empty()) b.ClearScreen({0.0f, 0.0f, 0.0f, 1.0f});
    b.DrawUi(kept_->ui);
    kept_->drawn = true;
}

void Renderer::RenderCamera(Camera& camera) {
    try {
        if (kept_ && !camera.targetTexture) {
            // Headless, on demand into the screen: it joins the kept frame.
            kept_->passes.push_back(PassFor(camera));
            kept_->drawn = false;
            return;
        }
        backend().DrawPass(PassFor(camera), camera.targetTexture.get());
    } catch (const std::exception& e) {
        // A target the driver refuses; the camera draws nothing and play goes on.
        if (!failureLogged_)
            Log::Error("Renderer: camera \"" + camera.gameObject().Path() + "\" not drawn: " + e.what());
        failureLogged_ = true;
    }
}

Image Renderer::ReadTarget(const RenderTexture& target, Image::Format format) {
    return backend().ReadTarget(target, format);
}

void Renderer::ReadTargetRows(const RenderTexture& target, Image::Format format, const ImageViewUser& use) {
    backend().ReadTargetRows(target, format, use);
}

void Renderer::CaptureScreenRows(Image::Format format, const ImageViewUser& use) {
    DrawKeptFrame();
    backend().ReadScreenRows(format, use);
}

Image Renderer::CaptureScreen(Image::Format format) {
    DrawKeptFrame();
    return backend().ReadScreen(format);
}

void Renderer::Finish() {
    DrawKeptFrame();
    backend().Finish();
}

}  // namespace engine
