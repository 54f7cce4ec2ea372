/*
 * Ties the UI's frame together: BeginFrame empties the shared draw list, PointerStage turns
 * pointer and keys into clicks, and RenderUi fills the list with the graphics and then the focus
 * ring. A press is remembered in pressed_ until its release, and it clicks only if the pointer is
 * then back on the same button.
 */
#include "engine/ui/detail/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/detail/Graphic.h"
#include "engine/ui/detail/UiDrawOrder.h"
#include "engine/ui/detail/UiHitTest.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {
UiSystem* g_ui = nullptr;
}  // namespace

UiSystem::UiSystem() { g_ui = this; }

UiSystem::~UiSystem() {
    // Only the registered instance clears the pointer, so destroying an older system leaves a
    // newer one current.
    if (g_ui == this) g_ui = nullptr;
}

UiSystem* UiSystem::Current() { return g_ui; }

void UiSystem::BeginFrame() { UiDrawList::Frame().Clear(); }

void UiSystem::EndFrame() { gui_.EndFrame(); }

void UiSystem::AfterSceneChange() {
    if (UiFocus::arrowsClaimed()) focus_.Hide();
}

UiSystem::Hit UiSystem::HitTest(glm::vec2 screenPoint) const {
    Hit hit;
    // The immediate GUI is asked first and hides the canvases from the pointer wherever it blocks.
    if (gui_.BlocksPointer(screenPoint)) {
        hit.immediate = true;
    } else {
        hit.object = UiHitTest(screenPoint);
    }
    return hit;
}

void UiSystem::PointerStage() {
    PointerClicks();
    focus_.Update();  // after the pointer: a tap in the same frame hides the ring first
}

void UiSystem::PointerClicks() {
    const PointerState* pointer = PointerState::Current();
    if (!pointer) return;
    gui_.TrackPointer(*pointer);
    const Hit hit = HitTest(pointer->position());

    if (pointer->wentDown()) {
        Button* button = hit.object ? hit.object->GetComponent<Button>() : nullptr;
        // A press that starts off a button stores null, so sliding onto one and releasing doesn't
        // click it.
        pressed_ = button && button->acceptsPointer() ? button : nullptr;
        pressOnUi_ = static_cast<bool>(hit);
    }
    Button* button = pressed_.TryGet();
    // Worked out every frame while pressed_ stays put, so sliding off a button and back on arms it
    // again.
    pressOnButton_ = button && hit.object == &button->gameObject();

    // A release ends a press that began on the UI: colliders get no release for it.
    const bool pressGoingOn = pointer->pressed() || pointer->wentUp();
    Pointer::SetOverUi(static_cast<bool>(hit) || (pressOnUi_ && pressGoingOn));

    if (pointer->wentUp()) {
        const bool click = button && pressOnButton_ && button->acceptsPointer();
        pressed_ = nullptr;
        pressOnButton_ = false;
        pressOnUi_ = false;
        if (click) button->RaiseClick();  // last: the click may load a scene or destroy the button
    } else if (!pointer->pressed()) {
        // The pointer is up with no release this frame: drops any press still remembered.
        pressed_ = nullptr;
        pressOnButton_ = false;
        pressOnUi_ = false;
    }
}

bool UiSystem::IsHeldOn(const Button& button) const {
    return pressOnButton_ && pressed_.TryGet() == &button && PointerState::Current() &&
           PointerState::Current()->pressed();
}

void UiSystem::RenderUi() {
    UiDrawList& list = UiDrawList::Frame();
    ForEachUiGraphic([&](const UiElement& e) {
        if (const Button* button = e.object->GetComponent<Button>()) {
            if (UiImage* image = button->targetGraphic(); image && static_cast<const Graphic*>(image) == e.graphic) {
                image->AddQuadsWith(button->CurrentSprite(), e.rect, e.scale, button->CurrentTint(), list);
                // Just the button's target graphic takes its state sprite and tint; other graphics
                // on the same object draw plainly below.
                return;
            }
        }
        e.graphic->AddQuads(e.rect, e.scale, glm::vec4(1.0f), list);
    });
    focus_.AddRing(list);
}

}  // namespace engine
