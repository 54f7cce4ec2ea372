#pragma once
// A scene's say in how far a drag moves its touchpad: while this component is
// enabled, a pointer drag reports `pixelsToAxis` pad units per pixel; when it is
// disabled or its scene unloads, the default comes back.
#include "engine/core/Component.h"

namespace engine {

class TouchpadSettings : public Component {
public:
    float pixelsToAxis = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
