/*
 * Steps the main camera through a list of viewpoints by copying their position and rotation. Start
 * must run first, since it takes the count that SwitchCameras wraps at; both then place the camera
 * through MoveCameraToViewpoint, which acts on the current index.
 */
#include "game/decor/SwitchCam.h"

#include <cstddef>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/core/SceneLookup.h"

namespace game {

void SwitchCam::Start() {
    index = 0;
    // Counted once, so a viewpoint appended later is not reached.
    noOfCamerasInScene = static_cast<int>(transforms.transformsGO.size());
    MoveCameraToViewpoint();
}

void SwitchCam::SwitchCameras() {
    // With 3 viewpoints the index runs 0, 1, 2 and then 0 again.
    index = index + 1 < noOfCamerasInScene ? index + 1 : 0;
    MoveCameraToViewpoint();
}

void SwitchCam::MoveCameraToViewpoint() {
    const engine::Transform& viewpoint = *transforms.transformsGO.at(static_cast<std::size_t>(index));
    engine::Transform& camera = RequireMainCamera().transform();
    camera.SetPosition(viewpoint.position());
    camera.SetRotation(viewpoint.rotation());
}

struct SwitchCamFields {
    static void Register(engine::TypeBuilder<SwitchCam>& t) {
        t.Field("camTransforms", &SwitchCam::camTransforms);
        t.Field("transforms", &SwitchCam::transforms);
        t.State("noOfCamerasInScene", &SwitchCam::noOfCamerasInScene);
        t.State("index", &SwitchCam::index);
        t.Method("SwitchCameras", &SwitchCam::SwitchCameras);
    }
};

ROOMY_REFLECT(SwitchCam, "SwitchCam", t) { SwitchCamFields::Register(t); }

}  // namespace game
