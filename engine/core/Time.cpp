#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = 0.0;
    unscaledTime = 0.0;
    fixedDeltaTime = kLongestFixedStep;
    frameCount = 0;
}

float Time::FixedStepFor(float shortestFrameSeconds) {
    if (!(shortestFrameSeconds > 0.0f)) return kLongestFixedStep;
    // The small slack keeps a frame that is a whole number of steps from asking for one more.
    const double steps = std::ceil(static_cast<double>(shortestFrameSeconds) / kLongestFixedStep - 1e-6);
    return static_cast<float>(shortestFrameSeconds / std::max(1.0, steps));
}

}  // namespace engine
