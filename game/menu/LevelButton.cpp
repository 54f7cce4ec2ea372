/*
 * Shows a level's lock and star rating, and opens the level on a press. Start reads the stored
 * progress once, so later changes to it do not alter a button already set up.
 */
#include "game/menu/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Util.h"
#include "game/core/SceneNames.h"

namespace game {

void LevelButton::Start() {
    // A bare button (no overlay) is always open: the overlay is all that locks a level.
    if (transform().childCount() > 0) {
        // The comparison is strict, so the next open level is itself playable: if that index is 3,
        // buttons 0 to 3 are open and 4 is locked.
        transform().GetChild(0).gameObject().SetActive(index > Util::GetNextActiveLevelIndex());
    }
    const int rating = Util::GetLevelRating(index);
    shownStars = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Stars fill from the front: a rating of 2 marks stars 0 and 1 as earned, and shownStars
        // ends at 2.
        const bool earned = static_cast<int>(i) < rating;
        stars[i]->color = earned ? earnedStarColor : emptyStarColor;
        shownStars += earned;
    }
}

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
