/*
 * Passes the scene name set in its field to Util::LoadLevel when scene content calls LoadScene.
 */
#include "game/menu/LoadSceneOnClick.h"

#include "engine/core/Reflection.h"
#include "game/core/Util.h"

namespace game {

void LoadSceneOnClick::LoadScene() { Util::LoadLevel(sceneName); }

ROOMY_REFLECT(LoadSceneOnClick, "LoadSceneOnClick", t) {
    t.Field("sceneName", &LoadSceneOnClick::sceneName);
    t.Method("LoadScene", &LoadSceneOnClick::LoadScene);
}

}  // namespace game
