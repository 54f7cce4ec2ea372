/*
 * Makes the members of FlipSetup and BottleKind known to the engine's reflection by name, which
 * holds no logic of its own.
 */
#include "game/challenge/FlipSetup.h"

#include "engine/core/Reflection.h"

namespace game {

// The names are plain strings, so renaming a member leaves its string as it was, and a new member
// stays unknown to reflection until it gets a line here.
ROOMY_REFLECT(FlipSetup, "FlipSetup", t) {
    t.Field("tableDistance", &FlipSetup::tableDistance);
    t.Field("tableHeight", &FlipSetup::tableHeight);
    t.Field("tableWidth", &FlipSetup::tableWidth);
    t.Field("targetWidth", &FlipSetup::targetWidth);
    t.Field("targetOffset", &FlipSetup::targetOffset);
    t.Field("platformTravel", &FlipSetup::platformTravel);
    t.Field("platformCycleSeconds", &FlipSetup::platformCycleSeconds);
    t.Field("turns", &FlipSetup::turns);
    t.Field("spin", &FlipSetup::spin);
    t.Field("aim", &FlipSetup::aim);
    t.Field("hintHold", &FlipSetup::hintHold);
    t.Field("hintAim", &FlipSetup::hintAim);
    t.Field("showHint", &FlipSetup::showHint);
}

ROOMY_REFLECT(BottleKind, "BottleKind", t) {
    t.Field("mass", &BottleKind::mass);
    t.Field("width", &BottleKind::width);
    t.Field("height", &BottleKind::height);
    t.Field("speed", &BottleKind::speed);
    t.Field("spin", &BottleKind::spin);
    t.Field("angularDrag", &BottleKind::angularDrag);
}

}  // namespace game
