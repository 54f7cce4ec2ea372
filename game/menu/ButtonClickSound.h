#pragma once
// ButtonClickSound: plays the UI click through a shared audio source whenever
// the button on its object is clicked, so every button of a prefab sounds alike.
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
};

}  // namespace game
