#pragma once
// LevelButton: a challenge level button (it has a collider). The pointer going
// down on it stores its level index and loads the challenge scene.
#include "engine/core/Component.h"

namespace game {

class LevelButton : public engine::Component {
public:
    int index = 0;
    void OnPointerDown() override;
};

}  // namespace game
