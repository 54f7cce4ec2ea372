#include "game/menu/load.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

// Hiding the overlay cancels the call, so every showing schedules its own.
void load::OnEnable() { Invoke("NOW", 4.0f); }

void load::NOW() { gameObject().SetActive(false); }

ROOMY_REFLECT(load, "load", t) { t.Method("NOW", &load::NOW); }

}  // namespace game
