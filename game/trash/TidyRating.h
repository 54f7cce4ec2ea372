#pragma once
// TidyRating: how well a tidy-up went, on its completion card. It times the
// level in game time (a pause stops the clock) from the first frame with
// something to pick until the last pick, then, once the card shows, gives one
// to three stars against the level's par time and writes the time taken:
// three within par, two within twice par, else one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class StarRow;
class Text;
}  // namespace engine

namespace game {

class TrashGameStateManager;

class TidyRating : public engine::Component {
public:
    engine::Ref<TrashGameStateManager> controller;
    engine::Ref<engine::StarRow> row;
    engine::Ref<engine::Text> timeText;  // optional: "Tidied in 1:23"
    std::vector<float> parSeconds;       // one a trash level, in level order

    void Update() override;
    void LateUpdate() override;

    static int StarsFor(float seconds, float par);
    // "Tidied in M:SS", to the nearest second.
    static std::string TimeLine(float seconds);

private:
    friend struct TidyRatingFields;
    float seconds = 0.0f;  // read-only state
    int stars = 0;         // 0 until rated
    bool timing_ = false;
};

}  // namespace game
