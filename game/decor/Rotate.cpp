/*
 * Keeps its own running Euler angles, seeded from the transform in Start, and writes all three
 * back in each Update.
 */
#include "game/decor/Rotate.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    // A frame of 0.02 s adds 2 degrees.
    angle.y += engine::Time::deltaTime * kDegreesPerSecond;
    transform().SetEulerAngles(angle);
}

struct RotateFields {
    static void Register(engine::TypeBuilder<Rotate>& t) { t.State("angle", &Rotate::angle); }
};

ROOMY_REFLECT(Rotate, "Rotate", t) { RotateFields::Register(t); }

}  // namespace game
