#pragma once
// Frame timing. Written by the frame loop at the start of each frame; `timeScale`
// belongs to the game and survives scene loads (0 pauses scaled time, physics
// steps and scaled waits).
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kLongestFixedStep = 0.02f;

    static inline float deltaTime = 0.0f;          // this frame's scaled duration, seconds
    static inline float unscaledDeltaTime = 0.0f;  // this frame's real duration, seconds
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;               // scaled seconds since start
    static inline double unscaledTime = 0.0;       // unscaled seconds since start
    static inline float fixedDeltaTime = kLongestFixedStep;  // physics step, scaled seconds
    static inline std::int64_t frameCount = 0;     // frames begun so far

    // The physics step for a run whose frames last at least `shortestFrameSeconds`: the
    // longest step up to kLongestFixedStep that divides that length evenly. Every frame then
    // holds at least one step, so a tap confirmed by a step's ray is never lost, and frames of
    // exactly that length always hold the same steps (headless runs stay deterministic).
    static float FixedStepFor(float shortestFrameSeconds);

    // Back to a fresh start; a new world calls this.
    static void Reset();
};

}  // namespace engine
