#pragma once
// The viewpoints of the tutorial room that the main camera is placed at.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct TutCamTransforms {
    std::vector<engine::Ref<engine::GameObject>> transformsGO;
};

}  // namespace game
