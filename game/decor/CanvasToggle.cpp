/*
 * Switches whichever panel the caller passes on or off, holding no state, and registers both
 * methods by name so that scene bindings can call them.
 */
#include "game/decor/CanvasToggle.h"

#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"

namespace game {

void CanvasToggle::EnableCanvas(engine::GameObject* panel) { engine::Ref<engine::GameObject>(panel)->SetActive(true); }

void CanvasToggle::DisableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(false);
}

ROOMY_REFLECT(CanvasToggle, "CanvasToggle", t) {
    t.Method("EnableCanvas", &CanvasToggle::EnableCanvas);
    t.Method("DisableCanvas", &CanvasToggle::DisableCanvas);
}

}  // namespace game
