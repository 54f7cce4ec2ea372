#pragma once
// RatingStars: shows the stored rating of the level being played on a row of
// stars (a StarRow), e.g. on the level-completed panel, which pops the earned
// ones in each time the panel shows. It reads the rating after each frame's
// work, and in the frame it is enabled too, so a rating stored by this frame's
// win shows at once on a panel that the win has just shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class StarRow;
}

namespace game {

class RatingStars : public engine::Component {
public:
    engine::Ref<engine::StarRow> row;

    void OnEnable() override;
    void LateUpdate() override;
    void Refresh();

private:
    void Show(bool again);
};

}  // namespace game
