/*
 * Turns controller changes queued between frames into one frame's view of buttons and axes, and
 * passes some buttons on as keys. The static Gamepad calls read the GamepadState made last and
 * give false or zero when there is none. BeginFrame only queues those keys, so it has to run
 * before the keyboard's BeginFrame for them to show in the same frame.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {
namespace {

GamepadState* g_current = nullptr;

// The key a button stands for, or None.
KeyCode KeyFor(GamepadButton button) {
    switch (button) {
        case GamepadButton::A: return KeyCode::Return;
        case GamepadButton::B: return KeyCode::Escape;
        case GamepadButton::DpadUp: return KeyCode::UpArrow;
        case GamepadButton::DpadDown: return KeyCode::DownArrow;
        case GamepadButton::DpadLeft: return KeyCode::LeftArrow;
        case GamepadButton::DpadRight: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// Rescales what lies beyond the dead zone, so the reading rises from 0 at its edge instead of
// jumping: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
float WithoutDeadZone(float value) {
    const float size = std::abs(value);
    if (size < Gamepad::kDeadZone) return 0.0f;
    return std::copysign(std::min(1.0f, (size - Gamepad::kDeadZone) / (1.0f - Gamepad::kDeadZone)), value);
}

}  // namespace

bool Gamepad::GetButton(GamepadButton button) { return g_current && g_current->held(button); }
bool Gamepad::GetButtonDown(GamepadButton button) { return g_current && g_current->down(button); }
bool Gamepad::GetButtonUp(GamepadButton button) { return g_current && g_current->up(button); }

float Gamepad::Axis(GamepadAxis axis) { return g_current ? WithoutDeadZone(g_current->axis(axis)) : 0.0f; }

GamepadState::GamepadState() { g_current = this; }

GamepadState::~GamepadState() {
    if (g_current == this) g_current = nullptr;
}

GamepadState* GamepadState::Current() { return g_current; }

void GamepadState::QueueButton(GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    queue_.emplace_back(button, down);
}

void GamepadState::QueueAxis(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count || !std::isfinite(value)) return;
    pendingAxes_[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void GamepadState::BeginFrame() {
    wentDown_.fill(false);
    wentUp_.fill(false);
    KeyboardState* keys = KeyboardState::Current();
    for (const auto& [button, down] : queue_) {
        const std::size_t i = Index(button);
        // Only a change from the physical state counts, so a repeated press sets no new edge and
        // queues no second key.
        if (down && !physical_[i]) wentDown_[i] = true;
        if (!down && physical_[i]) wentUp_[i] = true;
        if (down != physical_[i] && keys && KeyFor(button) != KeyCode::None) keys->QueueKey(KeyFor(button), down);
        physical_[i] = down;
    }
    queue_.clear();
    for (std::size_t i = 0; i < kButtons; ++i) held_[i] = physical_[i] || wentDown_[i];
    // The pending values are copied and kept, so a stick that reports nothing new holds its last
    // reading.
    axes_ = pendingAxes_;
}

}  // namespace engine
