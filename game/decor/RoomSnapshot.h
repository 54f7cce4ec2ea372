#pragma once
// RoomSnapshot: the finished room's photograph on its completion card. Each time
// the card shows, it takes the picture of what `camera` sees (the closing shot's
// last view, as the menu's tile keeps it) and pops it into its frame: the frame
// springs from nothing past its size and settles, as a rating's stars do.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RectTransform;
class UiImage;
}  // namespace engine

namespace game {

class RoomSnapshot : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::UiImage> picture;      // shows the photograph
    engine::Ref<engine::RectTransform> frame;  // what pops in: the picture with its border

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct RoomSnapshotFields;
    engine::Routine Pop();
    glm::vec2 size_{-1.0f};  // the frame's own size, read once
    float popping = -1.0f;   // seconds into the pop; below 0 when none runs (read-only state)
};

}  // namespace game
