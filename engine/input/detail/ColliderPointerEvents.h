#pragma once
// Pointer callbacks on colliders, in the frame's pointer stage: a ray from the
// main camera through the pointer picks the collider under it. Its object's
// components get OnPointerDown when the pointer goes down on it and
// OnPointerOver each frame the pointer is over it; OnPointerUp goes to the
// object on which the pointer went down, wherever it is released. A pointer
// over the UI reaches no collider.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/Subsystem.h"

namespace engine {

class ColliderPointerEvents final : public Subsystem {
public:
    void PointerStage() override;

    // The object under the pointer in this frame's stage, or null.
    GameObject* hovered() const { return hovered_.TryGet(); }

private:
    Ref<GameObject> hovered_;
    Ref<GameObject> pressedOn_;
};

}  // namespace engine
