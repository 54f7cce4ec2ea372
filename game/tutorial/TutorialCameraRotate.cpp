/*
 * Turns touchpad input into a view: this object takes the yaw, the camera takes the pitch. Update
 * reads the pad each frame and passes it to PlayerRotation, which also raises OnCameraDrag once,
 * at the first positive input on either axis.
 */
#include "game/tutorial/TutorialCameraRotate.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/TouchControls.h"
#include "game/core/SceneLookup.h"

namespace game {

void TutorialCameraRotate::Awake() {
    myTransform = &transform();
    // There may be no main camera yet; PlayerRotation then looks it up on its first call.
    if (engine::Camera* camera = engine::Camera::main()) cameraTransform = &camera->transform();
}

void TutorialCameraRotate::Update() {
    const glm::vec2 pad = engine::TouchControls::GetAxis(engine::TouchControls::kTouchpad);
    PlayerRotation(pad.x, pad.y);
}

void TutorialCameraRotate::PlayerRotation(float horizontal, float vertical) {
    if ((horizontal > 0.0f || vertical > 0.0f) && !isDone) {
        isDone = true;
        OnCameraDrag.Invoke();
    }
    myTransform->Rotate(glm::vec3(0.0f, horizontal * kDegreesPerUnit, 0.0f), engine::Space::Self);
    // The tilt is kept in its own field and clamped there, since angles read back from a transform
    // may come wrapped, such as 350 for -10.
    rotation = std::clamp(rotation + vertical * kDegreesPerUnit, -kMaxTilt, kMaxTilt);
    // A camera below this object wakes after it: take it once it is live.
    if (!cameraTransform) cameraTransform = &RequireMainCamera().transform();
    // Only the tilt is replaced: the camera's own local yaw is read and written back, and its roll
    // is held at 0.
    const float yaw = cameraTransform->localEulerAngles().y;
    cameraTransform->SetLocalEulerAngles(glm::vec3(-rotation, yaw, 0.0f));
}

struct TutorialCameraRotateFields {
    static void Register(engine::TypeBuilder<TutorialCameraRotate>& t) {
        t.Field("OnCameraDrag", &TutorialCameraRotate::OnCameraDrag);
        t.State("rotation", &TutorialCameraRotate::rotation);
        t.State("isDone", &TutorialCameraRotate::isDone);
    }
};

ROOMY_REFLECT(TutorialCameraRotate, "TutorialCameraRotate", t) { TutorialCameraRotateFields::Register(t); }

}  // namespace game
