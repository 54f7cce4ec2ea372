#include "game/menu/LevelLockUnlock.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/Util.h"
#include "game/decor/RoomLayout.h"
#include "game/decor/RoomPicture.h"

namespace game {

void LevelLockUnlock::OnEnable() {
    Util::SetLevelStatus(Util::kDecorMode, 0, Util::kLevelUnlocked);
    Util::SetLevelStatus(Util::kTrashMode, 0, Util::kLevelUnlocked);
}

void LevelLockUnlock::Start() {
    // More children than levels would run past the arrays: that ends set-up there.
    for (std::size_t i = 0; i < levelContainer->transform().childCount(); ++i) {
        levels.at(i) = &levelContainer->transform().GetChild(i).gameObject();
    }
    for (std::size_t i = 0; i < trashLevelContainer->transform().childCount(); ++i) {
        trashLevels.at(i) = &trashLevelContainer->transform().GetChild(i).gameObject();
    }
    for (int i = 0; i < kDecorLevels; ++i) LockUnlockLevel(i);
    for (int i = 0; i < kTrashLevels; ++i) LockUnlockTrashLevel(i);
    const int fresh = room_layout::NewlyOpened();
    if (fresh >= 0 && fresh < kDecorLevels && Util::GetLevelStatus(Util::kDecorMode, fresh) == Util::kLevelUnlocked) {
        StartRoutine(DrawEyeTo(fresh));
    }
}

engine::Routine LevelLockUnlock::DrawEyeTo(int index) {
    const engine::Ref<engine::GameObject> tile = levels.at(static_cast<std::size_t>(index));
    // Once, and only where the player sees it: the menu may open on another panel.
    while (!tile->activeInHierarchy()) co_await engine::NextFrame{};
    room_layout::ForgetNewlyOpened();
    auto* rect = tile->GetComponent<engine::RectTransform>();
    auto* image = tile->GetComponent<engine::UiImage>();
    if (!rect || !image) co_return;  // a tile drawn otherwise has nothing to swell
    const glm::vec2 size = rect->sizeDelta;
    const glm::vec4 color = image->color;
    const glm::vec4 glow{1.0f, 0.84f, 0.4f, color.a};
    newRoomPulsing = index;
    for (float t = 0.0f; t < kPulseSeconds; t += engine::Time::unscaledDeltaTime) {
        const float wave = 0.5f - 0.5f * std::cos(t * kPulsesPerSecond * 6.2831853f);  // 0 to 1 and back
        rect->sizeDelta = size * (1.0f + 0.08f * wave);
        image->color = glm::mix(color, glow, wave);
        co_await engine::NextFrame{};
    }
    rect->sizeDelta = size;
    image->color = color;
    newRoomPulsing = -1;
}

void LevelLockUnlock::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) Util::DeleteAllPrefs(true);
}

// Relies on the lock being the button's first child, so a new child must be added after it.
void LevelLockUnlock::ShowLock(const engine::Ref<engine::GameObject>& button, bool locked) {
    button->transform().GetChild(0).gameObject().SetActive(locked);
}

void LevelLockUnlock::ShowTick(const engine::Ref<engine::GameObject>& button, bool finished) {
    if (engine::Transform* tick = button->transform().Find("Tick")) tick->gameObject().SetActive(finished);
}

bool LevelLockUnlock::ShowPicture(const engine::Ref<engine::GameObject>& button, int roomNumber, bool finished) {
    engine::Transform* picture = button->transform().Find("Picture");
    if (!picture) return false;
    auto* image = picture->gameObject().GetComponent<engine::UiImage>();
    const std::filesystem::path file = RoomPicturePath(roomNumber);
    std::error_code ec;
    engine::SpriteRef sprite = finished && image && std::filesystem::is_regular_file(file, ec)
                                   ? engine::Sprite::LoadFromDirectory(file, engine::Application::dataPath())
                                   : nullptr;
    if (image) image->sprite = sprite;
    picture->gameObject().SetActive(sprite != nullptr);
    return sprite != nullptr;
}

// Finishing a room opens the next one, so an open next room marks this one finished; the
// last room opens none, and its closing shot's picture marks it instead. A picture shows on
// a finished room only: one kept from before the progress was reset (a damaged preferences
// file, a wipe) would otherwise cover a locked tile's lock, or call an open one finished.
void LevelLockUnlock::LockUnlockLevel(int index) {
    if (index < 0 || index >= kDecorLevels) return;
    const auto& button = levels.at(static_cast<std::size_t>(index));
    const bool open = Util::GetLevelStatus(Util::kDecorMode, index) == Util::kLevelUnlocked;
    ShowLock(button, !open);
    const bool last = index + 1 == kDecorLevels;
    const bool nextOpen = !last && Util::GetLevelStatus(Util::kDecorMode, index + 1) == Util::kLevelUnlocked;
    const bool pictured = ShowPicture(button, index + 1, last ? open : nextOpen);
    roomPictures.at(static_cast<std::size_t>(index)) = pictured;
    ShowTick(button, last ? pictured : nextOpen);
}

// A tidy-up tile's picture is the room's own (shipped with the scene), shown once the room is open:
// drawn above the lock, it would hide a locked tile's. The last room opens none, so a flag of
// its own says it was finished.
void LevelLockUnlock::LockUnlockTrashLevel(int index) {
    if (index < 0 || index >= kTrashLevels) return;
    const auto& button = trashLevels.at(static_cast<std::size_t>(index));
    const bool open = Util::GetLevelStatus(Util::kTrashMode, index) == Util::kLevelUnlocked;
    ShowLock(button, !open);
    if (engine::Transform* picture = button->transform().Find("Picture")) {
        const auto* image = picture->gameObject().GetComponent<engine::UiImage>();
        picture->gameObject().SetActive(open && image && image->sprite);
    }
    const bool last = index + 1 == kTrashLevels;
    ShowTick(button, last ? Util::GetLastLevelFinished(Util::kTrashMode)
                          : Util::GetLevelStatus(Util::kTrashMode, index + 1) == Util::kLevelUnlocked);
}

void LevelLockUnlock::SetAsCurrentActive(int index) { Util::SetCurrentlyActiveLevelIndex(index); }

struct LevelLockUnlockFields {
    static void Register(engine::TypeBuilder<LevelLockUnlock>& t) {
        t.State("newRoomPulsing", &LevelLockUnlock::newRoomPulsing);
    }
};

ROOMY_REFLECT(LevelLockUnlock, "LevelLockUnlock", t) {
    LevelLockUnlockFields::Register(t);
    t.Field("levelContainer", &LevelLockUnlock::levelContainer);
    t.Field("trashLevelContainer", &LevelLockUnlock::trashLevelContainer);
    t.State("levels", &LevelLockUnlock::levels);
    t.State("trashLevels", &LevelLockUnlock::trashLevels);
    t.State("roomPictures", &LevelLockUnlock::roomPictures);
    t.Method("LockUnlockLevel", &LevelLockUnlock::LockUnlockLevel);
    t.Method("LockUnlockTrashLevel", &LevelLockUnlock::LockUnlockTrashLevel);
    t.Method("SetAsCurrentActive", &LevelLockUnlock::SetAsCurrentActive);
}

}  // namespace game
