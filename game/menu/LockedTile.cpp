#include "game/menu/LockedTile.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

namespace game {

void LockedTile::Awake() {
    if (engine::Transform* parent = transform().parent())
        tile_ = parent->gameObject().GetComponent<engine::RectTransform>();
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<LockedTile> self = this;
    button->onClick.AddListener([self] {
        if (LockedTile* tile = self.TryGet()) tile->Tap();
    });
}

void LockedTile::Tap() {
    if (engine::AudioSource* s = source.TryGet()) s->PlayOneShotPath(clip);
    if (engine::Transform* hint = transform().Find("Hint")) {
        if (auto* text = hint->gameObject().GetComponent<engine::Text>()) engine::Toast::Show(text->text);
    }
    if (!tile_.TryGet()) return;
    const bool wasShaking = shaking();
    shakeLeft_ = kShakeSeconds;  // a tap while shaking shakes on from where it is
    if (!wasShaking) {
        rest_ = tile_->anchoredPosition;
        StartRoutine(Shake());  // runs at once up to its first wait: the time is set before
    }
}

engine::Routine LockedTile::Shake() {
    constexpr float kCyclesPerSecond = 18.0f;
    float elapsed = 0.0f;
    while (shakeLeft_ > 0.0f) {
        co_await engine::NextFrame{};
        // Real time: the menu may be reached with the game paused.
        elapsed += engine::Time::unscaledDeltaTime;
        shakeLeft_ -= engine::Time::unscaledDeltaTime;
        const float fade = std::max(0.0f, shakeLeft_ / kShakeSeconds);
        tile_->anchoredPosition.x = rest_.x + kShakePixels * fade * std::sin(elapsed * kCyclesPerSecond * 6.2831853f);
    }
    Settle();
}

void LockedTile::Settle() {
    shakeLeft_ = 0.0f;
    if (engine::RectTransform* tile = tile_.TryGet()) tile->anchoredPosition = rest_;
}

// A shake cut short (the panel closed mid-shake) must not leave the tile off its place.
void LockedTile::OnDisable() {
    if (shaking()) Settle();
}

ROOMY_REFLECT(LockedTile, "LockedTile", t) {
    t.Field("source", &LockedTile::source);
    t.Field("clip", &LockedTile::clip);
    t.Method("Tap", &LockedTile::Tap);
}

}  // namespace game
