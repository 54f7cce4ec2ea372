#include "game/challenge/RatingStars.h"

#include "engine/core/Reflection.h"
#include "engine/ui/StarRow.h"
#include "game/core/Util.h"

namespace game {

void RatingStars::OnEnable() {
    Show(true);
    // A panel shown by a win starts only next frame, and the win stores its rating
    // after showing the panel: read it again once this frame's work is done.
    Invoke("Refresh", 0.0f);
}

void RatingStars::LateUpdate() { Refresh(); }

void RatingStars::Refresh() { Show(false); }

// Pops the stars in when the panel shows and when the rating changes under it; else leaves them be.
void RatingStars::Show(bool again) {
    const int rating = Util::GetLevelRating(Util::GetCurrentlyActiveLevelIndex());
    if (again || row->earned() != rating) row->Show(rating);
}

ROOMY_REFLECT(RatingStars, "RatingStars", t) {
    t.Field("row", &RatingStars::row);
    t.Method("Refresh", &RatingStars::Refresh);
}

}  // namespace game
