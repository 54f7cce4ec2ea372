#include "game/menu/ButtonClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonClickSound::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<ButtonClickSound> self = this;
    button->onClick.AddListener([self] {
        if (ButtonClickSound* s = self.TryGet()) s->source->PlayOneShotPath(s->clip);
    });
}

ROOMY_REFLECT(ButtonClickSound, "ButtonClickSound", t) {
    t.Field("source", &ButtonClickSound::source);
    t.Field("clip", &ButtonClickSound::clip);
}

}  // namespace game
