#pragma once
// ListFraming: on the main camera of a decor scene. While one of `lists` is open,
// the camera tilts down just enough that the matching entry of `spots` shows above
// the bottom `clearBelow` of the screen, where the open list lies; when no list is
// open it tilts back. Only the rotation changes, eased at `degreesPerSecond` and
// never while the pointer is held (a finger on a marker keeps it where it is); a
// rotation set by someone else (a viewpoint switch) becomes the new resting one.
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ListFraming : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> lists;
    std::vector<engine::Ref<engine::GameObject>> spots;  // one per list, the place it furnishes
    float clearBelow = 0.3f;                              // share of the screen height from the bottom
    float degreesPerSecond = 60.0f;

    void LateUpdate() override;

private:
    friend struct ListFramingFields;
    float TargetTilt(const glm::quat& rest);

    float tilt = 0.0f;  // degrees down from the resting rotation, now
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat written_{1.0f, 0.0f, 0.0f, 0.0f};
    bool tracking_ = false;
};

}  // namespace game
