#include "game/trash/TidyRating.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/StarRow.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/trash/TrashGameStateManager.h"

namespace game {

int TidyRating::StarsFor(float seconds, float par) {
    if (!(par > 0.0f)) return 3;  // a level without a par cannot be slow
    if (seconds <= par) return 3;
    if (seconds <= 2.0f * par) return 2;
    return 1;
}

std::string TidyRating::TimeLine(float seconds) {
    // To the nearest second: a sum of frame times falls a hair short of the whole seconds played.
    const long whole = std::isfinite(seconds) && seconds > 0.0f ? std::lround(std::min(seconds, 359999.0f)) : 0;
    const long s = whole % 60;
    return "Tidied in " + std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// The clock runs while there is something left to pick, and stops for good at the last pick.
void TidyRating::Update() {
    if (stars > 0) return;
    const bool left = controller->remaining() > 0;
    if (left) timing_ = true;
    if (timing_ && left) seconds += engine::Time::deltaTime;
}

void TidyRating::LateUpdate() {
    if (stars > 0 || !timing_ || !controller->gameCompletePanel->activeInHierarchy()) return;
    const int level = Util::GetCurrentlyActiveLevelIndex(static_cast<int>(parSeconds.size()));
    stars = StarsFor(seconds, parSeconds.at(static_cast<std::size_t>(level)));
    row->Show(stars);
    if (engine::Text* line = timeText.TryGet()) line->SetText(TimeLine(seconds));
}

struct TidyRatingFields {
    static void Register(engine::TypeBuilder<TidyRating>& t) {
        t.Field("controller", &TidyRating::controller);
        t.Field("row", &TidyRating::row);
        t.Field("timeText", &TidyRating::timeText);
        t.Field("parSeconds", &TidyRating::parSeconds);
        t.State("seconds", &TidyRating::seconds);
        t.State("stars", &TidyRating::stars);
    }
};

ROOMY_REFLECT(TidyRating, "TidyRating", t) { TidyRatingFields::Register(t); }

}  // namespace game
