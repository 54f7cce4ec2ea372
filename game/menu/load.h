#pragma once
// load: an overlay that hides itself 4 s (scaled time) after its scene starts.
#include "engine/core/Component.h"

namespace game {

class load : public engine::Component {
public:
    void Start() override;
    void NOW();
};

}  // namespace game
