#pragma once
// Button: raises onClick when the pointer goes down on it and comes up on it
// again; "on it" means its object is the topmost raycast target under the
// pointer, so an overlay above it (a later sibling, or a child) takes the click
// instead. The button takes the pointer through a raycast-target graphic on its
// own object, normally its Image, which is also its target graphic: tinted with
// pressedColor while held with the pointer on it, highlightedColor while the
// pointer rests on it unpressed (a mouse hovering), disabledColor while not
// interactable. A state may also swap the picture: hoveredSprite, pressedSprite
// and disabledSprite replace the Image's sprite in that state when set.
// A disabled or non-interactable button ignores the pointer.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/render/Sprite.h"

namespace engine {

class UiImage;

class Button : public Component {
public:
    SceneEvent onClick;
    bool interactable = true;
    glm::vec4 highlightedColor{1.15f, 1.15f, 1.15f, 1.0f};  // above 1 lightens
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpriteRef hoveredSprite;
    SpriteRef pressedSprite;
    SpriteRef disabledSprite;

    // A handler set from code replaces the click's scene bindings and
    // onClick's listeners: while it is set, a click calls it alone. An empty
    // function gives the click back to onClick.
    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    bool hasHandler() const { return static_cast<bool>(handler_); }
    void SetInteractable(bool value) { interactable = value; }

    // What a click does: the handler if set, else onClick; inside the guard.
    void RaiseClick();
    // The pointer went down on this button, is still held, and is on it.
    bool isPressed() const;
    // The pointer is not held and this button is the topmost target under it.
    bool isHovered() const;
    // Takes a click now: enabled, on an active object, interactable.
    bool acceptsPointer() const { return isActiveAndEnabled() && interactable; }
    // The Image on the same object, or null.
    UiImage* targetGraphic() const;
    // The colour its target graphic is multiplied with this frame.
    glm::vec4 CurrentTint() const;
    // The picture its target graphic shows this frame: the state's sprite, else
    // the Image's own (null when it has none).
    SpriteRef CurrentSprite() const;

private:
    std::function<void()> handler_;
};

}  // namespace engine
