/*
 * Turns a pointer press or hover into a ray test, and a confirmed release into a single event. The
 * pointer callbacks request the test through castRay, FixedUpdate performs it and stores the
 * outcome, and OnPointerUp acts on that outcome.
 */
#include "game/tutorial/TutorialClickToUnhide.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/SceneLookup.h"

namespace game {

void TutorialClickToUnhide::OnPointerDown() { castRay = true; }

void TutorialClickToUnhide::OnPointerOver() { castRay = true; }

void TutorialClickToUnhide::FixedUpdate() {
    if (!castRay) return;
    // Lowered first: without a main camera the test fails once, not on every step.
    castRay = false;
    const engine::Ray ray = RequireMainCamera().ScreenPointToRay(engine::Pointer::position());
    engine::RaycastHit hit;
    // Any collider within 100 units counts; the hit is not compared with this object.
    isCursorOnObject = engine::Physics::Raycast(ray, hit, kRayLength);
    if (isCursorOnObject) engine::Log::Info("Clicked");
}

void TutorialClickToUnhide::OnPointerUp() {
    if (!isCursorOnObject || isSet) return;
    OnUIClick.Invoke();
    engine::Log::Info("Once only");
    isSet = true;
}

// Drops the hit again, so a release counts only if a physics step has found a collider since the
// previous Update.
void TutorialClickToUnhide::Update() { isCursorOnObject = false; }

struct TutorialClickToUnhideFields {
    static void Register(engine::TypeBuilder<TutorialClickToUnhide>& t) {
        t.Field("OnUIClick", &TutorialClickToUnhide::OnUIClick);
        t.Field("index", &TutorialClickToUnhide::index);
        t.State("isCursorOnObject", &TutorialClickToUnhide::isCursorOnObject);
        t.State("castRay", &TutorialClickToUnhide::castRay);
        t.State("isSet", &TutorialClickToUnhide::isSet);
    }
};

ROOMY_REFLECT(TutorialClickToUnhide, "TutorialClickToUnhide", t) { TutorialClickToUnhideFields::Register(t); }

}  // namespace game
