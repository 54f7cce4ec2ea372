#include "game/tutorial/TutorialManager.h"

#include "engine/core/Reflection.h"
#include "game/core/Util.h"
#include "game/core/SceneNames.h"

namespace game {

void TutorialManager::LoadMainLevel() {
    Util::LoadLevel(scenes::kMainMenu);
    // The load completes at the end of the frame, so the menu starts with these.
    Util::isComingFromMain = false;
    Util::isComingFromDecor = true;
}

ROOMY_REFLECT(TutorialManager, "TutorialManager", t) { t.Method("LoadMainLevel", &TutorialManager::LoadMainLevel); }

}  // namespace game
