/*
 * Deactivates its own object on the release of Escape; nothing here activates it again.
 */
#include "game/menu/GoAwayAtEscapeKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

namespace game {

void GoAwayAtEscapeKey::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) gameObject().SetActive(false);
}

ROOMY_REFLECT(GoAwayAtEscapeKey, "GoAwayAtEscapeKey", t) {}

}  // namespace game
