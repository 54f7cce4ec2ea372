/*
 * Gives an object enabled later than the frame it was made in a short springy scale-up. Awake
 * stores the resting scale, OnEnable starts the pop from it, Update drives it, and OnDisable
 * restores it when the pop is cut short.
 */
#include "engine/timeline/detail/PopIn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

PopIn::PopIn() : madeInFrame_(Time::frameCount) {}

void PopIn::Awake() { scale_ = transform().localScale(); }

void PopIn::OnEnable() {
    // Enabled with its scene: no pop.
    if (Time::frameCount == madeInFrame_) return;
    popping_ = true;
    elapsed_ = 0.0f;
    transform().SetLocalScale(scale_ * ScaleAt(0.0f));
}

void PopIn::OnDisable() {
    if (popping_) transform().SetLocalScale(scale_);
    popping_ = false;
}

void PopIn::Update() {
    if (!popping_) return;
    elapsed_ += Time::deltaTime;
    transform().SetLocalScale(scale_ * ScaleAt(elapsed_));
    if (elapsed_ >= kSeconds) popping_ = false;
}

// Starts at 0.7, passes 1 at a third of kSeconds, is about 1.014 at two thirds and ends at exactly
// 1.
float PopIn::ScaleAt(float t) {
    if (t >= kSeconds) return 1.0f;
    const float x = std::max(0.0f, t) / kSeconds;
    // A damped spring: out past 1 and back.
    return 1.0f - 0.3f * std::cos(x * 3.0f * 3.14159265f / 2.0f) * std::exp(-3.0f * x) * (1.0f - x);
}

ROOMY_REFLECT(PopIn, "PopIn", t) {}

}  // namespace engine
