#pragma once
// CanvasToggle: shows and hides panels for scenes whose controller leaves its
// panels to scene bindings (the pause and completion cards beside LevelManager).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CanvasToggle : public engine::Component {
public:
    void EnableCanvas(engine::GameObject* panel);
    void DisableCanvas(engine::GameObject* panel);
};

}  // namespace game
