/*
 * Pauses a timeline director after a spell without input and resumes it at the next input. Each
 * Update polls pointer, keyboard and gamepad through AnyInput, then either clears the idle clock
 * or advances it.
 */
#include "game/menu/MenuCameraRest.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"

namespace game {

bool MenuCameraRest::AnyInput() {
    if (engine::Pointer::pressed() || engine::Pointer::wentUp() || engine::Pointer::delta() != glm::vec2(0.0f)) {
        return true;
    }
    // A key counts on its release frame too, when it is no longer held. Code 0 is not polled.
    for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k) {
        if (engine::Input::GetKey(static_cast<engine::KeyCode>(k)) ||
            engine::Input::GetKeyUp(static_cast<engine::KeyCode>(k))) {
            return true;
        }
    }
    for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b) {
        if (engine::Gamepad::GetButton(static_cast<engine::GamepadButton>(b))) return true;
    }
    for (int a = 0; a < static_cast<int>(engine::GamepadAxis::Count); ++a) {
        // The exact comparison relies on Axis giving 0 inside the dead zone; a drifting value
        // would keep the camera moving.
        if (engine::Gamepad::Axis(static_cast<engine::GamepadAxis>(a)) != 0.0f) return true;
    }
    return false;
}

void MenuCameraRest::Update() {
    engine::PlayableDirector* glide = director.TryGet();
    if (!glide) return;
    if (AnyInput()) {
        stillFor = 0.0f;
        // Resumes from Paused alone, so a director that is not paused is left as it is.
        if (glide->state() == engine::PlayState::Paused) glide->Resume();
        return;
    }
    stillFor += engine::Time::unscaledDeltaTime;
    // The isPlaying test keeps Pause from being called again on every further idle frame.
    if (stillFor >= restAfterSeconds && glide->isPlaying()) glide->Pause();
}

struct MenuCameraRestFields {
    static void Register(engine::TypeBuilder<MenuCameraRest>& t) {
        t.Field("director", &MenuCameraRest::director);
        t.Field("restAfterSeconds", &MenuCameraRest::restAfterSeconds);
        t.State("stillFor", &MenuCameraRest::stillFor);
    }
};

ROOMY_REFLECT(MenuCameraRest, "MenuCameraRest", t) { MenuCameraRestFields::Register(t); }

}  // namespace game
