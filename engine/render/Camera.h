#pragma once
// Camera: a perspective (or orthographic) view from its object's transform,
// looking along -Z. Cameras render in ascending `depth`, each clearing to its
// background colour, into the screen or into `targetTexture`.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/detail/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    glm::vec4 backgroundColor{0.18f, 0.2f, 0.25f, 1.0f};
    bool clearColor = true;  // false: keep what earlier cameras drew, clear depth only
    int depth = 0;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    int cullingMask = -1;           // layers drawn
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    // Enabled cameras on active objects, in render order (depth, then hierarchy).
    static std::vector<Camera*> allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    // Screen points are pixels from the bottom left of this camera's target.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    Ray ViewportPointToRay(glm::vec2 viewportPoint) const;  // 0..1 from the bottom left
    // x, y in screen pixels; z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;

    // Renders this camera now (into targetTexture when set), through the current renderer.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
};

// Implemented by the renderer; the null renderer keeps only clear colours.
class CameraRenderer {
public:
    virtual ~CameraRenderer() = default;
    virtual void RenderCamera(Camera& camera) = 0;
    virtual Image ReadTarget(const RenderTexture& target, Image::Format format) = 0;
    // ReadTarget's frame handed to `use` without a copy, where the renderer can.
    virtual void ReadTargetRows(const RenderTexture& target, Image::Format format, const ImageViewUser& use) {
        use(ImageView::Of(ReadTarget(target, format)));
    }
    static CameraRenderer* Current();
    static void SetCurrent(CameraRenderer* renderer);
};

}  // namespace engine
