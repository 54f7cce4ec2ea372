#pragma once
// Scene loading for game code, over the current world. Every load is single
// mode: the new scene replaces all loaded scenes except the survivors of
// DontDestroyOnLoad, at the load point of the frame.
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneManager {
public:
    // Checks and reads the scene now; `isDone` turns true when it has replaced the old scenes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // The immediate load: the scene replaces the old ones at this frame's load point.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace engine
