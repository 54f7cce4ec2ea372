#pragma once
// Progress of an asynchronous scene load. Polled by game code once a frame.
#include <string>

namespace engine {

struct AsyncOperation {
    std::string sceneName;
    bool isDone = false;     // the new scene replaced the old ones
    float progress = 0.0f;   // 0.9 while waiting for the frame's load point, 1 when done
    std::string error;       // set when the load was refused; isDone then stays false
};

}  // namespace engine
