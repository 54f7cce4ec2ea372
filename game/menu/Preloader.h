#pragma once
// Preloader: the alternative start-up component. Loads the coin balance and,
// 0.1 s after its scene starts, the main menu.
#include "engine/core/Component.h"

namespace game {

class Preloader : public engine::Component {
public:
    void Start() override;
    void LoadMainMenu();
};

}  // namespace game
