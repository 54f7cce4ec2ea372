/*
 * Turns held keys into an eased slide along world x. Each LateUpdate picks a target deflection,
 * moves dir towards it by a limited step, and converts dir into a clamped change of position. Both
 * dir and the Q switch carry over between frames.
 */
#include "game/decor/move_camera.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFocus.h"

namespace game {

// The arrows slide the view here: the focus ring takes them only while the game is paused.
void move_camera::OnEnable() { engine::UiFocus::ClaimArrows(); }
void move_camera::OnDisable() { engine::UiFocus::ReleaseArrows(); }

void move_camera::LateUpdate() {
    using engine::Input;
    using engine::KeyCode;
    const float dt = engine::Time::deltaTime;
    if (Input::GetKeyDown(KeyCode::Q)) dontTouchButtons = !dontTouchButtons;
    float target = 0.0f;
    // While the steady slide is on, the arrows are not consulted.
    if (dontTouchButtons) {
        target = 1.0f;
    } else if (Input::GetKey(KeyCode::LeftArrow)) {
        target = -1.0f;
    } else if (Input::GetKey(KeyCode::RightArrow)) {
        target = 1.0f;
    }
    const float maxStep = dt * DragSpeed;
    // The min and max stop dir at the target: from 0.9 towards 1 with a step of 0.2, it lands on
    // 1, not 1.1.
    dir = dir < target ? std::min(dir + maxStep, target) : std::max(dir - maxStep, target);
    const float factor = Input::GetKey(KeyCode::LeftShift) ? 3.0f : 1.0f;
    engine::Transform& t = transform();
    glm::vec3 p = t.position();
    const float x = p.x - dir * factor * dt * Speed;
    // The bounds stretch to include the present place. With maxX 10 and the object at 12, a step
    // to 12.3 is held at 12, while 11.8 is accepted and becomes the next frame's limit.
    p.x = std::clamp(x, std::min(minX, p.x), std::max(maxX, p.x));
    t.SetPosition(p);
}

struct move_cameraFields {
    static void Register(engine::TypeBuilder<move_camera>& t) {
        t.Field("Speed", &move_camera::Speed);
        t.Field("DragSpeed", &move_camera::DragSpeed);
        t.Field("minX", &move_camera::minX);
        t.Field("maxX", &move_camera::maxX);
        t.State("dir", &move_camera::dir);
        t.State("dontTouchButtons", &move_camera::dontTouchButtons);
    }
};

ROOMY_REFLECT(move_camera, "move_camera", t) { move_cameraFields::Register(t); }

}  // namespace game
