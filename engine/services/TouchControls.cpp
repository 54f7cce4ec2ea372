/*
 * Keeps one registered controls layer whose values are rebuilt at each pointer stage, first from
 * the pointer drag and then from scripted holds. Static readers go through the registered layer
 * and get zero when there is none.
 */
#include "engine/services/TouchControls.h"

#include "engine/input/Pointer.h"

namespace engine {
namespace {
TouchControls* g_controls = nullptr;
}  // namespace

TouchControls::TouchControls() { g_controls = this; }

TouchControls::~TouchControls() {
    // A newer layer may have registered itself since, and it must stay current.
    if (g_controls == this) g_controls = nullptr;
}

TouchControls* TouchControls::Current() { return g_controls; }

glm::vec2 TouchControls::GetAxis(std::string_view control) {
    if (!g_controls) return glm::vec2(0.0f);
    auto it = g_controls->values_.find(control);
    return it == g_controls->values_.end() ? glm::vec2(0.0f) : it->second;
}

void TouchControls::SetPixelsToAxis(float scale) { pixelsToAxis_ = scale > 0.0f ? scale : kPixelsToAxis; }

void TouchControls::Hold(const std::string& control, glm::vec2 value, int frames) {
    held_[control] = Held{value, frames};
}

void TouchControls::PointerStage() {
    glm::vec2 drag(0.0f);
    // A drag only counts from its second frame on: the frame the pointer goes
    // down has no movement of its own.
    if (Pointer::pressed() && !Pointer::wentDown() && !Pointer::overUi()) drag = Pointer::delta() * pixelsToAxis_;
    values_.clear();
    values_[kTouchpad] = drag;
    for (auto it = held_.begin(); it != held_.end();) {
        // Written after the drag, so a hold on the touchpad wins over the pointer.
        values_[it->first] = it->second.value;
        // With 2 frames, two stages report the value; the second erases the entry and the third
        // starts without it.
        if (--it->second.framesLeft <= 0) {
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
