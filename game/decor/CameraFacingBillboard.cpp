#include "game/decor/CameraFacingBillboard.h"

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void CameraFacingBillboard::Start() { m_Camera = engine::Camera::main(); }

void CameraFacingBillboard::Update() {
    const glm::quat r = m_Camera->transform().rotation();
    engine::Transform& t = transform();
    // Looking along the camera's own forward (its -Z) with its up gives the object the camera's rotation.
    t.LookAt(t.position() + r * glm::vec3(0.0f, 0.0f, -1.0f), r * glm::vec3(0.0f, 1.0f, 0.0f));
}

struct CameraFacingBillboardFields {
    static void Register(engine::TypeBuilder<CameraFacingBillboard>& t) {
        t.State("m_Camera", &CameraFacingBillboard::m_Camera);
    }
};

ROOMY_REFLECT(CameraFacingBillboard, "CameraFacingBillboard", t) { CameraFacingBillboardFields::Register(t); }

}  // namespace game
