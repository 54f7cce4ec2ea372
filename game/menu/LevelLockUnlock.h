#pragma once
// LevelLockUnlock: the lock overlays of the menu's level buttons. Whenever it
// is enabled it opens the first decor and trash levels in the store; on its
// first frame it collects the buttons from the two containers and shows the
// lock (each button's child 0) of every level whose status is not 1, and the
// tick (a child named "Tick", where a button has one) of every level that is
// finished: the one after it is open (the last room: its picture was taken,
// since it opens none). A decor button's "Picture" child shows the
// room as the player finished it, once that picture has been taken, while the room
// counts as finished (a picture kept from before the progress was reset is not shown). A
// tidy-up button's "Picture" shows its room once the room is open; the last room's tick
// follows the flag its completion stores. The room a completion has just opened draws the
// eye once: the first time its tile is on screen, the tile swells and glows a few times.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelLockUnlock : public engine::Component {
public:
    static constexpr int kDecorLevels = 8;
    static constexpr int kTrashLevels = 6;
    static constexpr float kPulseSeconds = 2.4f;
    static constexpr float kPulsesPerSecond = 1.25f;

    engine::Ref<engine::GameObject> levelContainer;
    engine::Ref<engine::GameObject> trashLevelContainer;
    std::vector<engine::Ref<engine::GameObject>> levels = std::vector<engine::Ref<engine::GameObject>>(kDecorLevels);
    std::vector<engine::Ref<engine::GameObject>> trashLevels = std::vector<engine::Ref<engine::GameObject>>(
        kTrashLevels);
    std::vector<bool> roomPictures = std::vector<bool>(kDecorLevels);  // which decor tiles show one (read-only)

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void LockUnlockLevel(int index);
    void LockUnlockTrashLevel(int index);
    void SetAsCurrentActive(int index);

private:
    friend struct LevelLockUnlockFields;
    engine::Routine DrawEyeTo(int index);

    int newRoomPulsing = -1;  // the decor tile drawing the eye now, -1 for none

    static void ShowLock(const engine::Ref<engine::GameObject>& button, bool locked);
    static void ShowTick(const engine::Ref<engine::GameObject>& button, bool finished);
    static bool ShowPicture(const engine::Ref<engine::GameObject>& button, int roomNumber, bool finished);
};

}  // namespace game
