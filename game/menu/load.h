#pragma once
// load: an overlay that hides itself 4 s (scaled time) after each time it is
// shown, so a load that never comes cannot leave it up for good.
#include "engine/core/Component.h"

namespace game {

class load : public engine::Component {
public:
    void OnEnable() override;
    void NOW();
};

}  // namespace game
