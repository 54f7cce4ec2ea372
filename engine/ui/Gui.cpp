/*
 * Draws widgets straight into the frame's UiDrawList and answers button clicks on the spot, with
 * no widget objects. ScreenRectOf converts the caller's top-left rectangles, and a button's fill
 * is added before its text so that the label lands on top. Press tracking and label images come
 * from the UiSystem's GuiContext.
 */
#include "engine/ui/Gui.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Pointer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/detail/GuiContext.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine::Gui {
namespace {

constexpr glm::vec4 kBoxColor{0.08f, 0.08f, 0.1f, 0.75f};
constexpr glm::vec4 kButtonColor{0.26f, 0.28f, 0.32f, 0.95f};
constexpr glm::vec4 kButtonHoverColor{0.34f, 0.36f, 0.41f, 0.95f};
constexpr glm::vec4 kButtonHeldColor{0.16f, 0.17f, 0.2f, 0.95f};
constexpr glm::vec4 kTextColor{1.0f};

UiRect ScreenRectOf(glm::vec4 xywh) { return UiRect::FromTopLeft(xywh, static_cast<float>(Screen::height)); }

void AddFill(const UiRect& r, glm::vec4 color) {
    UiQuad quad;
    quad.min = r.min;
    quad.max = r.max;
    quad.color = color;
    UiDrawList::Frame().Add(quad);
}

void AddText(GuiContext& gui, const UiRect& r, const std::string& text, TextAlignment alignment) {
    TextStyle style;
    style.text = text;
    style.pixelSize = kFontSize;
    style.align = HorizontalOf(alignment);
    // Rounded down so that the wrap width never exceeds the rectangle: 100.7 gives 100, and a
    // negative width gives 0.
    style.wrapWidth = std::max(0, static_cast<int>(std::floor(r.size().x)));
    const std::shared_ptr<const Image> raster = gui.LabelRaster(style);
    if (!raster) return;
    const UiRect at = PlaceText(r, {raster->width, raster->height}, alignment);
    UiQuad quad;
    quad.min = at.min;
    quad.max = at.max;
    quad.color = kTextColor;
    quad.image = raster;
    UiDrawList::Frame().Add(quad);
}

}  // namespace

bool Button(glm::vec4 rect, const std::string& label) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return false;
    GuiContext& gui = ui->gui();
    const UiRect r = ScreenRectOf(rect);
    gui.AddButton(r);
    const glm::vec2 at = Pointer::position();
    const bool inside = r.Contains(at);
    // A press belongs to the button whose rectangle holds its starting point. This is tested
    // against the rectangle passed now, so a button that moves during a press can lose it.
    const bool ownsPress = gui.pressing() && r.Contains(gui.pressStart());
    // gui.pressing() still has to be true in the frame of the release, or no click is reported.
    const bool clicked = ownsPress && inside && Pointer::wentUp();
    const bool held = ownsPress && inside && Pointer::pressed();
    // A press begun elsewhere brings no hover colour, and one that slides off returns the button
    // to its plain colour.
    AddFill(r, held ? kButtonHeldColor : inside && !gui.pressing() ? kButtonHoverColor : kButtonColor);
    AddText(gui, r, label, TextAlignment::MiddleCenter);
    return clicked;
}

void Label(glm::vec4 rect, const std::string& text) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return;
    AddText(ui->gui(), ScreenRectOf(rect), text, TextAlignment::UpperLeft);
}

// Unlike Button, neither Box nor Label registers its rectangle with the GuiContext.
void Box(glm::vec4 rect) {
    if (!UiSystem::Current()) return;
    AddFill(ScreenRectOf(rect), kBoxColor);
}

}  // namespace engine::Gui
