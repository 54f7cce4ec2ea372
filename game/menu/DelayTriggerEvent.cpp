/*
 * Starts a separate routine for each call, so waits can overlap: two calls one second apart, both
 * with time 3, raise Events twice.
 */
#include "game/menu/DelayTriggerEvent.h"

#include "engine/core/Reflection.h"

namespace game {

void DelayTriggerEvent::TriggerEvent(float time) { StartRoutine(RaiseAfter(time)); }

engine::Routine DelayTriggerEvent::RaiseAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Events.Invoke();
}

ROOMY_REFLECT(DelayTriggerEvent, "DelayTriggerEvent", t) {
    t.Field("Events", &DelayTriggerEvent::Events);
    t.Method("TriggerEvent", &DelayTriggerEvent::TriggerEvent);
}

}  // namespace game
