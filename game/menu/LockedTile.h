#pragma once
// LockedTile: the lock overlay of a level tile answers a tap, so a locked level
// never stays silent: the lock sound plays, the tile shakes briefly and the
// overlay's hint (a child Text named "Hint", "Finish Room 3") comes up as a
// note. The overlay covers the tile's button, so the level cannot be chosen.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class AudioSource;
}

namespace game {

class LockedTile : public engine::Component {
public:
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakePixels = 10.0f;

    engine::Ref<engine::AudioSource> source;
    std::string clip = "sounds/lock.wav";

    void Awake() override;
    void OnDisable() override;
    void Tap();
    bool shaking() const { return shakeLeft_ > 0.0f; }

private:
    engine::Routine Shake();
    void Settle();

    engine::Ref<engine::RectTransform> tile_;  // the tile the overlay sits on
    glm::vec2 rest_{0.0f};
    float shakeLeft_ = 0.0f;
};

}  // namespace game
