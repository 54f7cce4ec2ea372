#pragma once
// ShowIndieAds: a developer overlay of immediate-mode buttons that fire each
// video source on its own, and one that opens the scene "FacebookNative".
// Drawn only in a developer build or in developer mode.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ShowIndieAds : public engine::Component {
public:
    static constexpr float kLeft = 700.0f;
    static constexpr float kWidth = 500.0f;
    static constexpr float kHeight = 70.0f;

    void OnGUI() override;
    static bool Present();
};

}  // namespace game
