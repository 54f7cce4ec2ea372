/*
 * Passes a pointer release on its object straight to the OnTap event.
 */
#include "game/decor/BackdropTap.h"

#include "engine/core/Reflection.h"

namespace game {

void BackdropTap::OnPointerUp() { OnTap.Invoke(); }

ROOMY_REFLECT(BackdropTap, "BackdropTap", t) { t.Field("OnTap", &BackdropTap::OnTap); }

}  // namespace game
