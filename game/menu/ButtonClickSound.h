#pragma once
// ButtonClickSound: plays the UI click at the shared audio source's volume and
// mute whenever the button on its object is clicked, so every button of a prefab
// sounds alike. The click is not the source's own voice: a click that loads a
// scene is still heard after the source has gone with the old scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class ButtonClickSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    std::string clip = "sounds/click.wav";
    void Awake() override;
    void Play();
};

}  // namespace game
