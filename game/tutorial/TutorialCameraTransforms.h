#pragma once
// Camera placements of the tutorial room as plain numbers; carried in the
// configuration only, switching reads the viewpoint objects instead.
#include <vector>

#include <glm/glm.hpp>

namespace game {

struct TutorialCameraTransforms {
    std::vector<glm::vec3> cameraPositions;
    std::vector<glm::vec3> cameraRotations;
};

}  // namespace game
