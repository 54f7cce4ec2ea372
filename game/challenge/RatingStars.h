#pragma once
// RatingStars: shows the stored rating of the level being played as a row of
// stars, e.g. on the level-completed panel. It reads the rating after each
// frame's work, and in the frame it is enabled too, so a rating stored by this
// frame's win shows at once on a panel that the win has just shown.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
}

namespace game {

class RatingStars : public engine::Component {
public:
    std::vector<engine::Ref<engine::UiImage>> stars;  // one per rating point, in order
    glm::vec4 earnedColor{1.0f};
    glm::vec4 emptyColor{0.3f, 0.3f, 0.36f, 0.35f};

    void OnEnable() override;
    void LateUpdate() override;
    void Refresh();
};

}  // namespace game
