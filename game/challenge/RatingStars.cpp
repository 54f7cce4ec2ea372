/*
 * Colours star i as earned while i is below the stored rating: a rating of 2 lights stars 0 and 1,
 * and 0 lights none. Every LateUpdate reads it afresh.
 */
#include "game/challenge/RatingStars.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UiImage.h"
#include "game/core/Util.h"

namespace game {

void RatingStars::LateUpdate() {
    const int rating = Util::GetLevelRating(Util::GetCurrentlyActiveLevelIndex());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->color = static_cast<int>(i) < rating ? earnedColor : emptyColor;
    }
}

ROOMY_REFLECT(RatingStars, "RatingStars", t) {
    t.Field("stars", &RatingStars::stars);
    t.Field("earnedColor", &RatingStars::earnedColor);
    t.Field("emptyColor", &RatingStars::emptyColor);
}

}  // namespace game
