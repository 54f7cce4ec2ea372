#pragma once
// Game controller state for game code: sticks, triggers and buttons of the
// first connected controller, in SDL's standard layout (A at the bottom of the
// face buttons). The windowed host feeds it from SDL_GameController events, an
// automation script from its `pad` and `stick` commands; headless runs without
// a script have none connected and read zeros.
//
// The controller also drives what the keyboard drives: its D-pad is the arrow
// keys, A is Return and B is Escape (raw key changes queued to the keyboard), so
// the focus ring, every panel's Escape and the pause panel need nothing of their own.
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/detail/Subsystem.h"

namespace engine {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad {
public:
    // Below this a stick reads 0: resting sticks are never quite centred.
    static constexpr float kDeadZone = 0.2f;

    static bool GetButton(GamepadButton button);      // held during this frame
    static bool GetButtonDown(GamepadButton button);  // went down during this frame
    static bool GetButtonUp(GamepadButton button);    // released during this frame
    // -1..1 (triggers 0..1), the dead zone taken out and the rest spread over the range;
    // y counts upwards (pushing a stick forward is positive).
    static float Axis(GamepadAxis axis);
    static glm::vec2 LeftStick() { return {Axis(GamepadAxis::LeftX), Axis(GamepadAxis::LeftY)}; }
    static glm::vec2 RightStick() { return {Axis(GamepadAxis::RightX), Axis(GamepadAxis::RightY)}; }
};

// The frame's input stage for the controller: raw changes queued between frames
// apply at the start of the next one, as the keyboard's do.
class GamepadState final : public Subsystem {
public:
    GamepadState();
    ~GamepadState() override;
    GamepadState(const GamepadState&) = delete;
    GamepadState& operator=(const GamepadState&) = delete;
    static GamepadState* Current();

    void QueueButton(GamepadButton button, bool down);
    // `value` -1..1 as the controller reports it, y upwards.
    void QueueAxis(GamepadAxis axis, float value);
    void BeginFrame() override;

    bool held(GamepadButton b) const { return held_[Index(b)]; }
    bool down(GamepadButton b) const { return wentDown_[Index(b)]; }
    bool up(GamepadButton b) const { return wentUp_[Index(b)]; }
    float axis(GamepadAxis a) const { return axes_[static_cast<std::size_t>(a)]; }

private:
    static std::size_t Index(GamepadButton b) { return static_cast<std::size_t>(b); }
    static constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
    static constexpr std::size_t kAxes = static_cast<std::size_t>(GamepadAxis::Count);
    std::array<bool, kButtons> held_{}, wentDown_{}, wentUp_{}, physical_{};
    std::array<float, kAxes> axes_{}, pendingAxes_{};
    std::vector<std::pair<GamepadButton, bool>> queue_;
};

}  // namespace engine
