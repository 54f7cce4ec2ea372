#pragma once
// TutorialManager: the way out of the tutorial, to the menu's decor level selection,
// or to the studio when the menu's quick play sent the player here.
#include "engine/core/Component.h"

namespace game {

class TutorialManager : public engine::Component {
public:
    void LoadMainLevel();

    // Set by the menu's quick play on a first run; the way out takes it (and clears it).
    static inline bool continueToStudio = false;
};

}  // namespace game
