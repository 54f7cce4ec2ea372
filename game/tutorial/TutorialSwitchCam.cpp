/*
 * Copies the pose of a viewpoint object to the main camera, once at start and again on each
 * SwitchCameras call. Start has to run first, because it sets the count that SwitchCameras wraps
 * at.
 */
#include "game/tutorial/TutorialSwitchCam.h"

#include <cstddef>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/core/SceneLookup.h"

namespace game {

void TutorialSwitchCam::Start() {
    index = kFirstIndex;
    noOfCamerasInScene = kViewpoints;
    MoveCameraTo(0);
}

void TutorialSwitchCam::SwitchCameras() {
    // From 2, 3 < 4 gives 3; from 3, 4 < 4 fails and gives 0.
    index = index + 1 < noOfCamerasInScene ? index + 1 : 0;
    MoveCameraTo(index);
}

void TutorialSwitchCam::MoveCameraTo(int viewpoint) {
    // The index is bounded by kViewpoints, not by the list's length, so transformsGO needs at
    // least four entries.
    const engine::Transform& view = transforms.transformsGO.at(static_cast<std::size_t>(viewpoint))->transform();
    engine::Transform& camera = RequireMainCamera().transform();
    camera.SetPosition(view.position());
    camera.SetRotation(view.rotation());
}

struct TutorialSwitchCamFields {
    static void Register(engine::TypeBuilder<TutorialSwitchCam>& t) {
        t.Field("transforms", &TutorialSwitchCam::transforms);
        t.Field("camTransforms", &TutorialSwitchCam::camTransforms);
        t.State("noOfCamerasInScene", &TutorialSwitchCam::noOfCamerasInScene);
        t.State("index", &TutorialSwitchCam::index);
        t.Method("SwitchCameras", &TutorialSwitchCam::SwitchCameras);
    }
};

ROOMY_REFLECT(TutorialSwitchCam, "TutorialSwitchCam", t) { TutorialSwitchCamFields::Register(t); }

}  // namespace game
