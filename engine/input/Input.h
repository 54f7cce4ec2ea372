#pragma once
// Keyboard state for game code: went down this frame, held, released this
// frame. The host feeds raw key changes (from SDL events or an automation
// script) between frames; the input stage of each frame turns them into the
// per-frame view that callbacks read.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/detail/Subsystem.h"

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "K", "Escape", "LeftArrow", "LeftShift", "Alpha1" or "1", "Space", "Return"...
// (case-insensitive); nullopt for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

class Input {
public:
    static bool GetKeyDown(KeyCode key);  // went down during this frame
    static bool GetKey(KeyCode key);      // held during this frame
    static bool GetKeyUp(KeyCode key);    // released during this frame
};

// The frame's input stage for keys. Raw changes queued between frames are
// applied at the start of the next frame, in order, so a press and release
// queued together still show as "went down" and "released" in that frame.
class KeyboardState final : public Subsystem {
public:
    KeyboardState();
    ~KeyboardState() override;
    static KeyboardState* Current();

    void QueueKey(KeyCode key, bool down);
    void BeginFrame() override;

    // A modal overlay (a video) takes the keyboard: while captured, Input reports
    // no key to the game, and the overlay reads the raw state below. A release
    // takes effect at the next frame, so the key that closed the overlay never
    // reaches the game in the same frame.
    void Capture(bool on);
    bool captured() const { return captured_; }

    bool down(KeyCode key) const { return wentDown_[Index(key)]; }
    bool held(KeyCode key) const { return held_[Index(key)]; }
    bool up(KeyCode key) const { return wentUp_[Index(key)]; }

private:
    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kCount> held_{}, wentDown_{}, wentUp_{}, physical_{};
    std::vector<std::pair<KeyCode, bool>> queue_;
    bool captured_ = false;
    bool releasePending_ = false;
};

}  // namespace engine
