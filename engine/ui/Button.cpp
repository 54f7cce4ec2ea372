/*
 * Works out a button's click, colour and picture on demand from the current UiSystem and pointer,
 * storing no pressed or hovered state. CurrentTint and CurrentSprite rank the states alike:
 * inactive first, then not interactable, pressed and hovered. A change to that order has to be
 * made in both.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/Guard.h"
#include "engine/input/Pointer.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

void Button::RaiseClick() {
    if (handler_) {
        const std::function<void()> handler = handler_;  // the handler may replace itself
        Guarded(this, "onClick handler", handler);
        return;
    }
    onClick.Invoke();
}

bool Button::isPressed() const {
    const UiSystem* ui = UiSystem::Current();
    // Without a UiSystem nothing can be held, so the answer is false.
    return ui && ui->IsHeldOn(*this);
}

bool Button::isHovered() const {
    const UiSystem* ui = UiSystem::Current();
    const PointerState* pointer = PointerState::Current();
    if (!ui || !pointer || pointer->pressed()) return false;
    return ui->HitTest(pointer->position()).object == &gameObject();
}

UiImage* Button::targetGraphic() const { return GetComponent<UiImage>(); }

glm::vec4 Button::CurrentTint() const {
    // White is the neutral factor: a disabled component leaves its graphic untinted, even when
    // interactable is false.
    if (!isActiveAndEnabled()) return glm::vec4(1.0f);
    if (!interactable) return disabledColor;
    if (isPressed()) return pressedColor;
    return isHovered() ? highlightedColor : glm::vec4(1.0f);
}

SpriteRef Button::CurrentSprite() const {
    const UiImage* image = targetGraphic();
    SpriteRef own = image ? image->sprite : nullptr;
    if (!isActiveAndEnabled()) return own;
    const SpriteRef& state = !interactable ? disabledSprite
                             : isPressed() ? pressedSprite
                             : isHovered() ? hoveredSprite
                                           : own;
    // A state without a sprite falls back to the Image's own, so a button with only pressedSprite
    // set changes its picture only while pressed.
    return state ? state : own;
}

ROOMY_REFLECT(Button, "Button", t) {
    t.Field("onClick", &Button::onClick);
    t.Field("interactable", &Button::interactable);
    t.Field("highlightedColor", &Button::highlightedColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("hoveredSprite", &Button::hoveredSprite);
    t.Field("pressedSprite", &Button::pressedSprite);
    t.Field("disabledSprite", &Button::disabledSprite);
    t.Method("SetInteractable", &Button::SetInteractable);
}

}  // namespace engine
