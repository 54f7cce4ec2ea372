#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = 0.0;
    unscaledTime = 0.0;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
}

}  // namespace engine
