#pragma once
// TutorialManager: the way out of the tutorial, to the menu's decor level selection.
#include "engine/core/Component.h"

namespace game {

class TutorialManager : public engine::Component {
public:
    void LoadMainLevel();
};

}  // namespace game
