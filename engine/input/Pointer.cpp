/*
 * Keeps the pointer's position, button and look movement, applying what was queued between frames
 * when BeginFrame runs. The static Pointer calls forward to the PointerState made last; without
 * one, reads give false or zero and the setters do nothing. BeginFrame clears overUi, so the UI
 * has to set it again each frame before it is read.
 */
#include "engine/input/Pointer.h"

namespace engine {
namespace {
PointerState* g_pointer = nullptr;
}  // namespace

glm::vec2 Pointer::position() { return g_pointer ? g_pointer->position() : glm::vec2(0.0f); }
bool Pointer::pressed() { return g_pointer && g_pointer->pressed(); }
bool Pointer::wentDown() { return g_pointer && g_pointer->wentDown(); }
bool Pointer::wentUp() { return g_pointer && g_pointer->wentUp(); }
glm::vec2 Pointer::delta() { return g_pointer ? g_pointer->delta() : glm::vec2(0.0f); }
bool Pointer::overUi() { return g_pointer && g_pointer->overUi(); }
void Pointer::SetOverUi(bool over) {
    if (g_pointer) g_pointer->SetOverUi(over);
}
bool Pointer::captured() { return g_pointer && g_pointer->captured(); }
void Pointer::SetCaptured(bool on) {
    if (g_pointer) g_pointer->SetCaptured(on);
}
glm::vec2 Pointer::lookDelta() { return g_pointer ? g_pointer->lookDelta() : glm::vec2(0.0f); }

PointerState::PointerState() { g_pointer = this; }

PointerState::~PointerState() {
    if (g_pointer == this) g_pointer = nullptr;
}

PointerState* PointerState::Current() { return g_pointer; }

void PointerState::QueueMove(glm::vec2 position) { queue_.push_back(Change{true, position, false}); }

void PointerState::QueueButton(bool down) { queue_.push_back(Change{false, {}, down}); }

void PointerState::QueueLook(glm::vec2 movement) {
    // Movements add up until the next frame, unlike queued positions, where the last one wins.
    if (captured_) queuedLook_ += movement;
}

void PointerState::SetCaptured(bool on) {
    captured_ = on;
    // Drops movement gathered before the switch, so it does not turn the view in the next frame.
    queuedLook_ = glm::vec2(0.0f);
}

void PointerState::BeginFrame() {
    const glm::vec2 before = position_;
    wentDown_ = wentUp_ = false;
    overUi_ = false;
    for (const Change& c : queue_) {
        if (c.isMove) {
            position_ = c.position;
        } else {
            if (c.down && !physicalDown_) wentDown_ = true;
            if (!c.down && physicalDown_) wentUp_ = true;
            physicalDown_ = c.down;
        }
    }
    queue_.clear();
    lookDelta_ = queuedLook_;
    queuedLook_ = glm::vec2(0.0f);
    // A press and release between two frames still reads as held in this one.
    pressed_ = physicalDown_ || wentDown_;
    // Spans the whole queue: from (0, 0), moves to (10, 0) and then (30, 0) give (30, 0).
    delta_ = position_ - before;
}

}  // namespace engine
