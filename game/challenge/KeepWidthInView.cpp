/*
 * Takes the framed field of view once in Awake and works each frame's value out from that, never
 * from the camera's current one, so the widening cannot build up.
 */
#include "game/challenge/KeepWidthInView.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "game/core/SceneLookup.h"

namespace game {

void KeepWidthInView::Awake() { designFieldOfView_ = RequireComponent<engine::Camera>(gameObject()).fieldOfView; }

// Before the frame is drawn, so a resize shows framed from its first frame on.
void KeepWidthInView::LateUpdate() {
    engine::Camera& camera = RequireComponent<engine::Camera>(gameObject());
    const float aspect = camera.aspect();
    if (aspect >= designAspect || aspect <= 0.0f) {
        camera.fieldOfView = designFieldOfView_;
        return;
    }
    // Half the view's height grows as the aspect shrinks: 60 degrees framed at 16:9 becomes about
    // 75 on a 4:3 screen.
    const float halfHeight = std::tan(glm::radians(designFieldOfView_) * 0.5f) * designAspect / aspect;
    camera.fieldOfView = glm::degrees(2.0f * std::atan(halfHeight));
}

ROOMY_REFLECT(KeepWidthInView, "KeepWidthInView", t) { t.Field("designAspect", &KeepWidthInView::designAspect); }

}  // namespace game
