#include "game/menu/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiFocus.h"
#include "game/core/ScreenBounds.h"
#include "game/core/Util.h"
#include "game/core/SceneNames.h"

namespace game {

void LevelButton::Start() {
    // A bare button (no overlay) is always open: the overlay is all that locks a level.
    locked = index > Util::GetNextActiveLevelIndex() && transform().childCount() > 0;
    if (transform().childCount() > 0) transform().GetChild(0).gameObject().SetActive(locked);
    started = true;
    TakeFocus();
    const int rating = Util::GetLevelRating(index);
    shownStars = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const bool earned = static_cast<int>(i) < rating;
        stars[i]->color = earned ? earnedStarColor : emptyStarColor;
        shownStars += earned;
    }
}

void LevelButton::OnEnable() {
    if (started) TakeFocus();
}

void LevelButton::OnDisable() { engine::UiFocus::RemoveWorldTarget(*this); }

void LevelButton::TakeFocus() {
    // An open level joins the keyboard's ring: Return chooses it as a tap does. A locked
    // one stays out, as its overlay keeps the pointer from it.
    if (locked) return;
    engine::Ref<LevelButton> self = this;
    engine::UiFocus::AddWorldTarget(
        *this, [self] { return self.TryGet() ? self->ScreenRect() : std::nullopt; },
        [self] {
            if (LevelButton* b = self.TryGet()) b->OnPointerDown();
        });
}

std::optional<engine::UiRect> LevelButton::ScreenRect() const { return BoxColliderScreenRect(*this); }

void LevelButton::OnPointerDown() {
    engine::Log::Info("Current Active Level" + std::to_string(index));
    // Stored before the load, so the index is in place when the challenge scene comes up.
    Util::SetCurrentlyActiveLevelIndex(index);
    Util::LoadLevel(scenes::kChallenge);
    engine::Log::Info("Loading Challenge Level");
}

struct LevelButtonFields {
    static void Register(engine::TypeBuilder<LevelButton>& t) {
        t.Field("index", &LevelButton::index);
        t.Field("stars", &LevelButton::stars);
        t.Field("earnedStarColor", &LevelButton::earnedStarColor);
        t.Field("emptyStarColor", &LevelButton::emptyStarColor);
        t.State("shownStars", &LevelButton::shownStars);
    }
};

ROOMY_REFLECT(LevelButton, "LevelButton", t) { LevelButtonFields::Register(t); }

}  // namespace game
