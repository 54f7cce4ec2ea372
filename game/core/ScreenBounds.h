#pragma once
// Where a box collider shows on the screen: what the keyboard's focus ring draws
// around a thing of the 3D world that the pointer presses.
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace game {

// The screen rectangle (pixels from the bottom left) around `owner`'s BoxCollider seen from
// the main camera; nullopt without a camera or a box, or when any corner lies behind the camera.
std::optional<engine::UiRect> BoxColliderScreenRect(const engine::Component& owner);

}  // namespace game
