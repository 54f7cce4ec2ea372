#pragma once
// Hit testing of the UI for the automation and for the collider pointer stage.
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// The object of the topmost raycast target of the canvases at `screenPoint`
// (pixels from the bottom left); null when none. Immediate-mode buttons have
// no object and are not reported here; UiBlocksPointer counts them.
GameObject* UiHitTest(glm::vec2 screenPoint);
// True when the UI takes the pointer at `screenPoint`: a canvas raycast target,
// or an immediate-mode button of the last finished OnGUI pass.
bool UiBlocksPointer(glm::vec2 screenPoint);

}  // namespace engine
