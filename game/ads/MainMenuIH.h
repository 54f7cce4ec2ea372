#pragma once
// MainMenuIH: the rating prompt, and the clean-up of the in-house panels
// ("2" and "Big") when it is disabled.
#include "engine/core/Component.h"

namespace game {

class MainMenuIH : public engine::Component {
public:
    void OnDisable() override;
    // The rating prompt: nothing calls it yet; scenes or a later prompt may.
    void ShowRNow();
};

}  // namespace game
