#pragma once
// TutorialOnStartNext: raises OnInit on its first frame, so the scene can show
// the tutorial's first step when the menu has already cleared the first-run flag.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

class TutorialOnStartNext : public engine::Component {
public:
    engine::SceneEvent OnInit;
    void Start() override;
};

}  // namespace game
