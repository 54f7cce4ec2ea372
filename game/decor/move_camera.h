#pragma once
// move_camera: slides its object sideways under keyboard control, after all
// per-frame work. The arrows set a target deflection (left wins over right),
// which the deflection follows at DragSpeed per second, so the slide eases in
// and coasts out; left shift triples the speed; Q switches a steady slide on
// and off. Moves in scaled time: nothing moves while the game is paused. A scene
// may bound the slide to world x in [minX, maxX] (its room's inside), so that a
// held key or the steady slide stops at a wall rather than leaving the room; a
// place outside the bounds (a viewpoint) is kept, and only moves back in.
#include <limits>

#include "engine/core/Component.h"

namespace game {

class move_camera : public engine::Component {
public:
    float Speed = 5.0f;      // units per second at full deflection
    float DragSpeed = 2.0f;  // deflection per second
    float minX = std::numeric_limits<float>::lowest();
    float maxX = std::numeric_limits<float>::max();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend struct move_cameraFields;
    float dir = 0.0f;               // -1 to 1
    bool dontTouchButtons = false;  // the steady slide of the Q key
};

}  // namespace game
