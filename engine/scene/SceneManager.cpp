/*
 * Forwards scene loads and queries to the world that is current at the moment of the call, and
 * keeps no state of its own.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/World.h"

namespace engine {

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Current().LoadSceneAsync(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Current().LoadSceneAsync(buildIndex);
}

void SceneManager::LoadScene(const std::string& name) { World::Current().LoadScene(name); }

void SceneManager::LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }

SceneInfo SceneManager::GetActiveScene() {
    Scene* scene = World::Current().TryActiveScene();
    // With no active scene the caller gets an empty name and a build index of -1, so it need not
    // handle a null scene.
    if (!scene) return {};
    return SceneInfo{scene->name(), scene->buildIndex()};
}

int SceneManager::sceneCountInBuildSettings() { return World::Current().buildList().size(); }

}  // namespace engine
