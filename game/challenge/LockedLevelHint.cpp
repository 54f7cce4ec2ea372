#include "game/challenge/LockedLevelHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toast.h"
#include "game/core/Util.h"
#include "game/menu/LevelButton.h"

namespace game {

std::string LockedLevelHint::Hint() const {
    const engine::Transform* parent = transform().parent();
    const LevelButton* button = parent ? parent->gameObject().GetComponent<LevelButton>() : nullptr;
    // Level index i opens once the one before it (shown as number i) is won.
    return button ? "Finish Challenge " + std::to_string(button->index) : std::string("Locked");
}

void LockedLevelHint::OnPointerDown() { engine::Toast::Show(Hint(), "sounds/lock.wav", Util::isMute); }

ROOMY_REFLECT(LockedLevelHint, "LockedLevelHint", t) {}

}  // namespace game
