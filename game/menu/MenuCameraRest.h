#pragma once
// MenuCameraRest: the menu room's camera glides while someone is at the menu and holds
// still once no key, button, click or pointer move has come for `restAfterSeconds`; the
// next one resumes the glide where it stopped. A menu standing still draws nothing new,
// so a game left open on its menu costs the machine next to nothing (on a software
// rasteriser the glide alone keeps three cores busy).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"

namespace game {

class MenuCameraRest : public engine::Component {
public:
    engine::Ref<engine::PlayableDirector> director;
    float restAfterSeconds = 30.0f;

    void Update() override;

    // Anything the player did this frame: a key or button held, the pointer moved or
    // pressed, a stick out of its dead zone.
    static bool AnyInput();

private:
    friend struct MenuCameraRestFields;
    float stillFor = 0.0f;  // unscaled seconds since the last input
};

}  // namespace game
