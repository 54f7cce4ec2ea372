#pragma once
// CameraFacingBillboard: keeps its object turned the way the main camera looks,
// so its front always faces the viewer. The camera is taken on the first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraFacingBillboard : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    friend struct CameraFacingBillboardFields;
    engine::Ref<engine::Camera> m_Camera;
};

}  // namespace game
