#pragma once
// TutorialCameraRotate: looks around while the player drags on the touchpad.
// Each frame the horizontal value turns this object about its own vertical axis
// and the vertical value tilts the main camera (which hangs below it) about its
// local horizontal axis, both at 12 degrees per unit and per frame, not scaled by
// time; the tilt stays within -60 to 60. The first positive value on either
// axis raises OnCameraDrag, once for the life of the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialCameraRotate : public engine::Component {
public:
    static constexpr float kDegreesPerUnit = 12.0f;
    static constexpr float kMaxTilt = 60.0f;

    engine::SceneEvent OnCameraDrag;

    void Awake() override;
    void Update() override;
    void PlayerRotation(float horizontal, float vertical);

private:
    friend struct TutorialCameraRotateFields;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> cameraTransform;
    float rotation = 0.0f;  // accumulated tilt, degrees
    bool isDone = false;
};

}  // namespace game
