#pragma once
// The pointer (mouse or a single touch) for game code and the pointer stages.
// Positions are screen pixels from the bottom left. The host (SDL events) or an
// automation script queues changes between frames; the input stage applies them.
//
// Within a frame's pointer stage the UI goes first: when the pointer is over a
// UI element that takes it, or went down on one, `overUi` is true and colliders
// get no pointer callbacks for it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/detail/Subsystem.h"

namespace engine {

class Pointer {
public:
    static glm::vec2 position();
    static bool pressed();         // held during this frame
    static bool wentDown();        // pressed during this frame
    static bool wentUp();          // released during this frame
    static glm::vec2 delta();      // movement since the last frame, pixels
    static bool overUi();          // set by the UI for this frame (see above)
    static void SetOverUi(bool over);

    // Mouse-look: while captured a window hides the cursor and reports only its movement,
    // read as lookDelta (pixels since the last frame, y upwards); the position stays put,
    // so the UI sees nothing move. Escape releases it, and that press reaches no one.
    static bool captured();
    static void SetCaptured(bool on);
    static glm::vec2 lookDelta();
};

// The input stage for the pointer; one instance, owned by the host.
class PointerState final : public Subsystem {
public:
    PointerState();
    ~PointerState() override;
    static PointerState* Current();

    void QueueMove(glm::vec2 position);
    void QueueButton(bool down);
    // Movement of a captured mouse (pixels, y upwards); ignored while not captured.
    void QueueLook(glm::vec2 movement);
    void BeginFrame() override;

    void SetCaptured(bool on);
    bool captured() const { return captured_; }
    glm::vec2 lookDelta() const { return lookDelta_; }

    glm::vec2 position() const { return position_; }
    bool pressed() const { return pressed_; }
    bool wentDown() const { return wentDown_; }
    bool wentUp() const { return wentUp_; }
    glm::vec2 delta() const { return delta_; }
    bool overUi() const { return overUi_; }
    void SetOverUi(bool over) { overUi_ = over; }

private:
    struct Change {
        bool isMove;
        glm::vec2 position;
        bool down;
    };
    std::vector<Change> queue_;
    glm::vec2 queuedLook_{0.0f}, lookDelta_{0.0f};
    bool captured_ = false;
    glm::vec2 position_{0.0f}, delta_{0.0f};
    bool physicalDown_ = false, pressed_ = false, wentDown_ = false, wentUp_ = false, overUi_ = false;
};

}  // namespace engine
