#include "game/challenge/RatingStars.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UiImage.h"
#include "game/core/Util.h"

namespace game {

void RatingStars::OnEnable() {
    Refresh();
    // A panel shown by a win starts only next frame, and the win stores its rating
    // after showing the panel: read it again once this frame's work is done.
    Invoke("Refresh", 0.0f);
}

void RatingStars::LateUpdate() { Refresh(); }

void RatingStars::Refresh() {
    const int rating = Util::GetLevelRating(Util::GetCurrentlyActiveLevelIndex());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->color = static_cast<int>(i) < rating ? earnedColor : emptyColor;
    }
}

ROOMY_REFLECT(RatingStars, "RatingStars", t) {
    t.Field("stars", &RatingStars::stars);
    t.Field("earnedColor", &RatingStars::earnedColor);
    t.Field("emptyColor", &RatingStars::emptyColor);
    t.Method("Refresh", &RatingStars::Refresh);
}

}  // namespace game
