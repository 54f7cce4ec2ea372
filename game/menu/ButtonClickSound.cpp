/*
 * Ties a one-shot sound to the button on the same object. Awake registers the listener, and each
 * click runs Play, which loads the clip and hands it to the audio system.
 */
#include "game/menu/ButtonClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/core/Util.h"

namespace game {

void ButtonClickSound::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener holds a Ref instead of a bare this, so a click that comes after the component
    // has gone does nothing.
    engine::Ref<ButtonClickSound> self = this;
    button->onClick.AddListener([self] {
        if (ButtonClickSound* s = self.TryGet()) s->Play();
    });
}

void ButtonClickSound::Play() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio) return;
    // Read now: a click on the sound button has already switched the mute.
    const bool muted = source->mute() || Util::isMute;
    if (auto shot = audio->LoadClip(clip)) audio->PlayOneShot(shot, source->volume(), muted);
}

ROOMY_REFLECT(ButtonClickSound, "ButtonClickSound", t) {
    t.Field("source", &ButtonClickSound::source);
    t.Field("clip", &ButtonClickSound::clip);
}

}  // namespace game
