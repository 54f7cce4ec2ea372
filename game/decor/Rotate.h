#pragma once
// Rotate: spins its object about the vertical axis at 100 degrees per second of
// scaled time, from the world rotation it had on its first frame.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    void Start() override;
    void Update() override;

private:
    friend struct RotateFields;
    glm::vec3 angle{0.0f};  // world Euler angles, degrees
};

}  // namespace game
