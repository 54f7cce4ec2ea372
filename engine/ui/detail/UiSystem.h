#pragma once
// UiSystem: the UI's part of the frame. The host adds it before the collider
// pointer stage, so the UI sees the pointer first. Its place relative to the
// renderer does not matter: the world calls every Render (the cameras) before
// any RenderUi, and the renderer draws the UI's list at its EndFrame.
//
//   BeginFrame    clears last frame's UI draw list (the renderer has drawn it)
//   PointerStage  hit-tests the pointer, sets Pointer::overUi while it is over
//                 the UI or a press that began on the UI is held, and delivers
//                 button clicks (their calls run here); then the keyboard's
//                 focus moves and clicks (UiFocus)
//   RenderUi      adds the canvases' quads to UiDrawList::Frame() in drawing
//                 order, the focus ring last; the world's OnGUI pass follows, so immediate-mode
//                 widgets draw above every canvas
//   EndFrame      the immediate-mode buttons just drawn take the pointer from
//                 canvases and colliders until the next frame's pass is over
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/detail/Subsystem.h"
#include "engine/ui/detail/GuiContext.h"
#include "engine/ui/UiFocus.h"

namespace engine {

class Button;
class GameObject;

class UiSystem final : public Subsystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    // The UiSystem made last and still alive, or null.
    static UiSystem* Current();

    void BeginFrame() override;
    void PointerStage() override;
    void RenderUi() override;
    void EndFrame() override;
    // A scene that steers with the arrows starts without the ring, so Return and a
    // controller's A go to the game, not to a button the player never chose.
    void AfterSceneChange() override;

    // What takes the pointer at a screen point: an immediate-mode button of the
    // last finished pass (above every canvas; it has no object), else the object
    // of the topmost canvas raycast target, else nothing.
    struct Hit {
        GameObject* object = nullptr;
        bool immediate = false;
        explicit operator bool() const { return object || immediate; }
    };
    Hit HitTest(glm::vec2 screenPoint) const;

    // The pointer went down on `button`, is still held and is on it.
    bool IsHeldOn(const Button& button) const;
    GuiContext& gui() { return gui_; }
    UiFocus& focus() { return focus_; }

private:
    void PointerClicks();

    GuiContext gui_;
    UiFocus focus_;
    Ref<Button> pressed_;         // the button the current press went down on
    bool pressOnButton_ = false;  // and the pointer is on it now
    bool pressOnUi_ = false;      // the current press went down on the UI
};

}  // namespace engine
