#pragma once
// LevelButton: a challenge level button (it has a collider). The pointer going
// down on it stores its level index and loads the challenge scene. On its first
// frame it shows its lock overlay (child 0, which takes the pointer in front of
// the button) while its level is beyond the next open challenge level, and
// colours its stars by the level's stored rating. An open level's button also
// takes the keyboard's focus ring, where Return does what the pointer does.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class LevelButton : public engine::Component {
public:
    int index = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> stars;  // one per rating point, in order
    glm::vec4 earnedStarColor{1.0f};
    glm::vec4 emptyStarColor{0.3f, 0.3f, 0.36f, 0.55f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown() override;
    // The box collider's outline on the screen, or nullopt without a main camera in front.
    std::optional<engine::UiRect> ScreenRect() const;

private:
    friend struct LevelButtonFields;
    void TakeFocus();
    bool started = false;
    bool locked = false;
    int shownStars = 0;  // stars shown as earned, for scripts
};

}  // namespace game
