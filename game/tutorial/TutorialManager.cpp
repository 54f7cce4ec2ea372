#include "game/tutorial/TutorialManager.h"

#include <utility>

#include "engine/core/GlobalFlags.h"
#include "engine/core/Reflection.h"
#include "game/core/Util.h"
#include "game/core/SceneNames.h"

namespace game {

void TutorialManager::LoadMainLevel() {
    // Quick play brought the player here: it ends where quick play goes, in the studio.
    if (std::exchange(continueToStudio, false)) {
        Util::SetCurrentlyActiveLevelIndex(Util::kStudioLevelIndex);
        Util::LoadLevel(scenes::kGameplay);
        return;
    }
    Util::LoadLevel(scenes::kMainMenu);
    // The load completes at the end of the frame, so the menu starts with these.
    Util::isComingFromMain = false;
    Util::isComingFromDecor = true;
}

namespace {
const bool registered = [] {
    engine::RegisterGlobalVariable("tutorialContinuesToStudio", &TutorialManager::continueToStudio);
    return true;
}();
}  // namespace

ROOMY_REFLECT(TutorialManager, "TutorialManager", t) { t.Method("LoadMainLevel", &TutorialManager::LoadMainLevel); }

}  // namespace game
