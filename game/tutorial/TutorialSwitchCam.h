#pragma once
// TutorialSwitchCam: places the main camera at the tutorial room's viewpoints.
// The camera starts at viewpoint 0, but the count starts at 2, so the presses
// show viewpoints 3, 0, 1, 2, 3, ... of always four viewpoints.
#include "engine/core/Component.h"
#include "game/tutorial/TutCamTransforms.h"
#include "game/tutorial/TutorialCameraTransforms.h"

namespace game {

class TutorialSwitchCam : public engine::Component {
public:
    static constexpr int kViewpoints = 4;
    static constexpr int kFirstIndex = 2;

    TutCamTransforms transforms;
    TutorialCameraTransforms camTransforms;

    void Start() override;
    void SwitchCameras();

private:
    friend struct TutorialSwitchCamFields;
    void MoveCameraTo(int viewpoint);

    int noOfCamerasInScene = 0;
    int index = 0;
};

}  // namespace game
