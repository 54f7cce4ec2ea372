#pragma once
// SwitchCam: moves the main camera between the scene's fixed viewpoints, in
// order and round again, one step per press of the switch-view button. The
// camera starts at viewpoint 0; each switch reads the viewpoint where it is now.
#include <vector>

#include "engine/core/Component.h"
#include "game/decor/CamTransforms.h"

namespace game {

class SwitchCam : public engine::Component {
public:
    std::vector<CameraTransforms> camTransforms;  // carried in the configuration only
    CamTransforms transforms;

    void Start() override;
    void SwitchCameras();

private:
    friend struct SwitchCamFields;
    void MoveCameraToViewpoint();

    int noOfCamerasInScene = 0;
    int index = 0;
};

}  // namespace game
