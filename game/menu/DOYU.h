#pragma once
// DOYU: asks the more-apps page to refresh its list once every 31 one-second
// waits, for as long as it is active.
#include "engine/core/Component.h"

namespace game {

class DOYU : public engine::Component {
public:
    void Start() override;
    int counter = 0;

private:
    engine::Routine Refresh();
};

}  // namespace game
