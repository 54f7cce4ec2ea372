/*
 * Turns a camera's transform and lens fields into matrices, rays and screen points, and passes
 * drawing and read-back to the current renderer. Enabling and disabling cameras edits one shared
 * list, which allCameras() filters and sorts afresh on each call and main() searches in that
 * order. The point and ray conversions go through the same view and projection matrices, so they
 * agree with one another. With no renderer set, Render() only stores the background colour in the
 * target, and ReadPixels() builds a flat image from it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Not owned: it must be reset before the renderer is destroyed, since the calls through it check
// for null only.
CameraRenderer* g_renderer = nullptr;

// Every live camera, in the order they were enabled; re-sorted for rendering.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

CameraRenderer* CameraRenderer::Current() { return g_renderer; }
void CameraRenderer::SetCurrent(CameraRenderer* renderer) { g_renderer = renderer; }

Image RenderTexture::ReadPixels(Image::Format format) const {
    if (g_renderer && backend) return g_renderer->ReadTarget(*this, format);
    Image image(width_, height_, format);
    // Adding 0.5 rounds to nearest instead of down: 0.18 gives 45.9 + 0.5, stored as 46.
    const auto to8 = [](float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const int channels = format == Image::Format::RGBA32 ? 4 : 3;
    // Pixels are taken as tightly packed, so `i % channels` picks the colour component; with three
    // channels alpha is left out.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = to8(lastClear[i % channels]);
    return image;
}

void RenderTexture::ReadRows(Image::Format format, const ImageViewUser& use) const {
    if (g_renderer && backend) return g_renderer->ReadTargetRows(*this, format, use);
    // The temporary image lives until this statement ends, so it outlasts the call to `use` but
    // nothing later.
    use(ImageView::Of(ReadPixels(format)));
}

void Camera::OnEnable() { LiveCameras().push_back(this); }

void Camera::OnDisable() {
    auto& cams = LiveCameras();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

Camera* Camera::main() {
    for (Camera* c : allCameras()) {
        // The list is already sorted, so among several tagged cameras the one with the lowest
        // depth wins.
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : LiveCameras()) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    // The sort must be stable: cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width; }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height; }

float Camera::aspect() const {
    const int h = pixelHeight();
    // A target without height gets a square aspect instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The transform without its scale: a scaled camera object must not distort the view.
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is half the height: 5 at 16:9 shows 10 units by about 17.8.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(glm::vec2 v) const {
    const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    const glm::vec2 ndc = v * 2.0f - 1.0f;
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // Undoes the perspective divide; without it the points would not be in world space. The ray
    // therefore starts on the near plane, not at the camera.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = glm::vec3(nearPoint);
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return ray;
}

Ray Camera::ScreenPointToRay(glm::vec2 p) const {
    return ViewportPointToRay({p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight())});
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is 0 for a point in the camera's own plane, which has no projection; it is
    // left undivided.
    const glm::vec3 ndc = clip.w != 0.0f ? glm::vec3(clip) / clip.w : glm::vec3(clip);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 p) const {
    const Ray ray = ScreenPointToRay(glm::vec2(p));
    // z is the distance along the camera's forward axis, as WorldToScreenPoint reports it.
    const glm::vec3 forward = transform().forward();
    // Rays away from the centre must run further to reach the same depth. With `along` 0.8, depth
    // 10 and the near plane at 0.1, the distance is 9.9 / 0.8 = 12.375.
    const float along = glm::dot(ray.direction, forward);
    const float camToNear = glm::dot(ray.origin - transform().position(), forward);
    return ray.GetPoint(along > 0.0f ? (p.z - camToNear) / along : 0.0f);
}

void Camera::Render() {
    if (g_renderer) {
        g_renderer->RenderCamera(*this);
    } else if (targetTexture) {
        for (int i = 0; i < 4; ++i) targetTexture->lastClear[i] = backgroundColor[i];
    }
}

ROOMY_REFLECT(Camera, "Camera", t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("depth", &Camera::depth);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("cullingMask", &Camera::cullingMask);
}

}  // namespace engine
