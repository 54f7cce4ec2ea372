#pragma once
// The on-screen touch-controls layer: named two-axis controls read once a
// frame. On desktop the "Touchpad" control follows a drag of the pointer that
// is not over the UI: each frame it reports the drag's movement in pixels times
// `pixelsToAxis()` (kPixelsToAxis unless a scene's TouchpadSettings says
// otherwise), and zero when the pointer is released or still. Scripts can hold
// a value for a number of frames instead.
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/detail/Subsystem.h"

namespace engine {

class TouchControls final : public Subsystem {
public:
    static constexpr float kPixelsToAxis = 0.1f;
    static constexpr const char* kTouchpad = "Touchpad";

    TouchControls();
    ~TouchControls() override;
    static TouchControls* Current();

    // The control's value this frame; zero for an unknown name or no layer.
    static glm::vec2 GetAxis(std::string_view control);

    // The scale from a drag's pixels to the pad's value; values of 0 or below restore the default.
    void SetPixelsToAxis(float scale);
    float pixelsToAxis() const { return pixelsToAxis_; }

    // Reports `value` for the next `frames` frames, whatever the pointer does.
    void Hold(const std::string& control, glm::vec2 value, int frames);

    // Reads the pointer after the UI has claimed it (the pointer stage).
    void PointerStage() override;

private:
    struct Held {
        glm::vec2 value;
        int framesLeft;
    };
    float pixelsToAxis_ = kPixelsToAxis;
    std::map<std::string, glm::vec2, std::less<>> values_;
    std::map<std::string, Held, std::less<>> held_;
};

}  // namespace engine
