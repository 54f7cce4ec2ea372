#include "game/menu/LevelButton.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/core/Util.h"
#include "game/menu/SceneNames.h"

namespace game {

void LevelButton::OnPointerDown() {
    engine::Log::Info("Current Active Level" + std::to_string(index));
    Util::SetCurrentlyActiveLevelIndex(index);
    Util::LoadLevel(scenes::kChallenge);
    engine::Log::Info("Loading Challenge Level");
}

ROOMY_REFLECT(LevelButton, "LevelButton", t) { t.Field("index", &LevelButton::index); }

}  // namespace game
