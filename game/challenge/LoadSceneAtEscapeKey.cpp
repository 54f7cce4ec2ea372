#include "game/challenge/LoadSceneAtEscapeKey.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "game/core/SceneNames.h"
#include "game/core/Util.h"

namespace game {

// Key down, as in the challenge itself: the press that left it is over before this scene's first frame.
void LoadSceneAtEscapeKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // As the Back button: the menu opens on the main panel the challenges were entered from.
    if (sceneName == scenes::kMainMenu) Util::isComingFromMain = true;
    Util::LoadLevel(sceneName);
}

ROOMY_REFLECT(LoadSceneAtEscapeKey, "LoadSceneAtEscapeKey", t) {
    t.Field("sceneName", &LoadSceneAtEscapeKey::sceneName);
}

}  // namespace game
