#pragma once
// Frame timing. Written by the frame loop at the start of each frame; `timeScale`
// belongs to the game and survives scene loads (0 pauses scaled time, physics
// steps and scaled waits).
#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // this frame's scaled duration, seconds
    static inline float unscaledDeltaTime = 0.0f;  // this frame's real duration, seconds
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;               // scaled seconds since start
    static inline double unscaledTime = 0.0;       // unscaled seconds since start
    static inline float fixedDeltaTime = 0.02f;    // physics step, scaled seconds
    static inline std::int64_t frameCount = 0;     // frames begun so far

    // Back to a fresh start; a new world calls this.
    static void Reset();
};

}  // namespace engine
