#pragma once
// GoAwayAtEscapeKey: hides its object when the Escape key is released.
#include "engine/core/Component.h"

namespace game {

class GoAwayAtEscapeKey : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
