#include "game/menu/LoadSceneOnClick.h"

#include "engine/core/Reflection.h"
#include "game/core/SceneNames.h"
#include "game/core/Util.h"

namespace game {

void LoadSceneOnClick::LoadScene() {
    // These scenes are entered from the menu's main panel, so the way back opens it, not
    // the level list that a finished level's Next asked for last.
    if (sceneName == scenes::kMainMenu) Util::isComingFromMain = true;
    Util::LoadLevel(sceneName);
}

ROOMY_REFLECT(LoadSceneOnClick, "LoadSceneOnClick", t) {
    t.Field("sceneName", &LoadSceneOnClick::sceneName);
    t.Method("LoadScene", &LoadSceneOnClick::LoadScene);
}

}  // namespace game
