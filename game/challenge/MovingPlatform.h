#pragma once
// MovingPlatform: slides its object to and fro along X around where it was
// put, while the bottle is waiting or in the air; once a toss has come down on
// it, it holds still until the bottle is set back, so a landed bottle is never
// pulled from under. Static colliders keep the pose they joined the physics
// with, so its own (and its children's) are joined again after each move.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BottleFlip;

class MovingPlatform : public engine::Component {
public:
    engine::Ref<BottleFlip> bottle;
    float travel = 0.0f;        // units either side of home; 0 holds it still
    float cycleSeconds = 3.0f;  // one whole swing there and back

    void Awake() override;
    void FixedUpdate() override;
    // Takes the object's current position as the middle of its swing.
    void Home();

private:
    friend struct MovingPlatformFields;
    void Place(float x);
    glm::vec3 home_{0.0f};
    float phaseSeconds_ = 0.0f;
};

}  // namespace game
