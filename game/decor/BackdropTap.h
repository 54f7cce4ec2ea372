#pragma once
// BackdropTap: on the colliders of a room's floor, walls and ceiling. A tap that
// lands on the room itself (not on a marker, a placed piece or the UI, which take
// the pointer first) raises OnTap; the room's scene closes its open list with it.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

class BackdropTap : public engine::Component {
public:
    engine::SceneEvent OnTap;

    void OnPointerUp() override;
};

}  // namespace game
