#pragma once
// The camera viewpoints of a decor scene. `transformsGO` are the placements the
// main camera cycles through, element 0 being where it starts; CameraTransforms
// is carried in the configuration only.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

struct CamTransforms {
    std::vector<engine::Ref<engine::Transform>> transformsGO;
};

struct CameraTransforms {
    std::vector<glm::vec3> cameraPositions;
    std::vector<glm::vec3> cameraRotations;
};

}  // namespace game
