#pragma once
// Immediate-mode widgets for OnGUI. Rectangles are (x, y, width, height) in
// screen pixels from the top left of the screen, not scaled by any canvas.
// They draw above every canvas, in call order.
//
// A button fires on release: Button returns true in the pass of the frame in
// which the pointer comes up inside it, having gone down inside it, so once per
// click; a press that slides off before release does not fire. A button drawn
// in one frame takes the pointer from canvases and colliders in the next (the
// pointer stage comes before the OnGUI pass).
// The widgets need the UiSystem (UiSystem::Current()); without one they draw
// nothing and Button returns false.
#include <string>

#include <glm/glm.hpp>

namespace engine::Gui {

bool Button(glm::vec4 rect, const std::string& label);
// Text in white, from the top left of the rectangle, wrapped to its width.
void Label(glm::vec4 rect, const std::string& text);
// A dark translucent panel.
void Box(glm::vec4 rect);

inline constexpr int kFontSize = 16;  // pixels

}  // namespace engine::Gui
