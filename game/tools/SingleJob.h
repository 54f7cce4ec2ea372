#pragma once
// One screenshot job for AutoSS: a camera, an output size and the objects it
// shows one at a time, one picture each. A plain record filled by the scene.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

struct SingleJob {
    int scale = 1;         // multiplies the output size
    int resWidth = 1280;   // before scaling, in pixels
    int resHeight = 720;
    engine::Ref<engine::Camera> myCamera;  // none: the main camera, stored here when the job starts
    bool isTransparent = true;             // keep the alpha channel
    std::string path;                      // copied to the runner; names do not use it
    std::string fileName;                  // base of the names; may hold {0} (data path) and {1} (time)
    std::vector<engine::Ref<engine::GameObject>> _objects;
};

}  // namespace game
