#pragma once
// AudioSourceGeneralSettings: keeps its object's audio source muted exactly
// while the game's global mute is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class AudioSourceGeneralSettings : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audioSource;
    void Start() override;
    void Update() override;
};

}  // namespace game
