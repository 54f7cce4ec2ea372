/*
 * Moves the object along a sine around home_, advancing a phase in fixed physics steps. Each
 * position is worked out from home_ and the phase rather than added to the last one, so no drift
 * builds up.
 */
#include "game/challenge/MovingPlatform.h"

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/challenge/BottleFlip.h"

namespace game {
namespace {

// Goes down through all the children, since moving the parent moves their colliders too.
void Rejoin(engine::Transform& t) {
    for (const auto& c : t.gameObject().components()) {
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get()); collider && collider->enabled()) {
            collider->SetEnabled(false);
            collider->SetEnabled(true);
        }
    }
    for (std::size_t i = 0; i < t.childCount(); ++i) Rejoin(t.GetChild(i));
}

}  // namespace

void MovingPlatform::Awake() { Home(); }

// Clearing the phase starts the swing at the middle, so the first step does not jump.
void MovingPlatform::Home() {
    home_ = transform().position();
    phaseSeconds_ = 0.0f;
}

void MovingPlatform::FixedUpdate() {
    if (travel == 0.0f || cycleSeconds <= 0.0f) return;
    const BottleFlip* b = bottle.TryGet();
    // The phase stops as well, so the swing later goes on from the same place.
    if (b && b->touchedDown()) return;
    phaseSeconds_ = std::fmod(phaseSeconds_ + engine::Time::fixedDeltaTime, cycleSeconds);
    // With travel 2 and a cycle of 3 s, x is home + 2 at 0.75 s and home - 2 at 2.25 s.
    Place(home_.x + travel * std::sin(6.2831853f * phaseSeconds_ / cycleSeconds));
}

void MovingPlatform::Place(float x) {
    transform().SetPosition({x, home_.y, home_.z});
    Rejoin(transform());
}

struct MovingPlatformFields {
    static void Register(engine::TypeBuilder<MovingPlatform>& t) {
        t.Field("bottle", &MovingPlatform::bottle);
        t.Field("travel", &MovingPlatform::travel);
        t.Field("cycleSeconds", &MovingPlatform::cycleSeconds);
        t.State("phaseSeconds", &MovingPlatform::phaseSeconds_);
        t.Method("Home", &MovingPlatform::Home);
    }
};

ROOMY_REFLECT(MovingPlatform, "MovingPlatform", t) { MovingPlatformFields::Register(t); }

}  // namespace game
