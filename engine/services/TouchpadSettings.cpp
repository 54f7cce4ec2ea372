/*
 * While enabled, a scene's component sets its own drag scale on the current touch-controls layer;
 * disabling it puts back the default constant, not whatever scale was there before.
 */
#include "engine/services/detail/TouchpadSettings.h"

#include "engine/core/Reflection.h"
#include "engine/services/TouchControls.h"

namespace engine {

void TouchpadSettings::OnEnable() {
    if (TouchControls* controls = TouchControls::Current()) controls->SetPixelsToAxis(pixelsToAxis);
}

void TouchpadSettings::OnDisable() {
    if (TouchControls* controls = TouchControls::Current()) controls->SetPixelsToAxis(TouchControls::kPixelsToAxis);
}

ROOMY_REFLECT(TouchpadSettings, "TouchpadSettings", t) { t.Field("pixelsToAxis", &TouchpadSettings::pixelsToAxis); }

}  // namespace engine
