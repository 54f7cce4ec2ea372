#pragma once
// KeepWidthInView: keeps the sides of its camera's view on screens narrower
// than the one the scene was framed for. There the camera's vertical field of
// view widens so the view scales with the screen's width, as the canvas does
// (it fits the smaller of its two ratios): the level blocks stay under their
// numbers and both ends of the table stay in sight. Wider screens keep the
// framed field of view, again as the canvas keeps its height.
#include "engine/core/Component.h"

namespace game {

class KeepWidthInView : public engine::Component {
public:
    float designAspect = 1280.0f / 720.0f;  // the screen shape the view was framed for

    void Awake() override;  // the camera's field of view then is the framed one
    void LateUpdate() override;
    float designFieldOfView() const { return designFieldOfView_; }

private:
    float designFieldOfView_ = 60.0f;
};

}  // namespace game
