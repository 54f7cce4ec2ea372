/*
 * Translates level and spot numbers into preference keys and reads or writes the values under
 * them, keeping no state of its own.
 */
#include "game/decor/RoomLayout.h"

#include "engine/platform/PlayerPrefs.h"

namespace game::room_layout {

using engine::PlayerPrefs;

std::string PlacedKey(int level, int obj) {
    // Level 1 with object 12 gives "Level1Object12Placed". The word between the numbers keeps
    // level 11 with object 2 apart from it.
    return "Level" + std::to_string(level) + "Object" + std::to_string(obj) + "Placed";
}

std::string RewardPaidKey(int level) { return "Level" + std::to_string(level) + "RewardPaid"; }

int PlacedVariation(int level, int obj) {
    // A negative value found in the file is as good as no value.
    const int v = PlayerPrefs::GetInt(PlacedKey(level, obj), kEmptySpot);
    // A stored -5 comes back as -1, so callers can compare with kEmptySpot alone.
    return v < 0 ? kEmptySpot : v;
}

void StorePlaced(int level, int obj, int variation) { PlayerPrefs::SetInt(PlacedKey(level, obj), variation); }

void Clear(int level, std::size_t objects) {
    // Deletes the keys, so later reads fall back to kEmptySpot.
    for (std::size_t o = 0; o < objects; ++o) PlayerPrefs::DeleteKey(PlacedKey(level, static_cast<int>(o)));
}

bool RewardPaid(int level) { return PlayerPrefs::GetInt(RewardPaidKey(level), 0) == 1; }

void StoreRewardPaid(int level) { PlayerPrefs::SetInt(RewardPaidKey(level), 1); }

void StoreNewlyOpened(int level) { PlayerPrefs::SetInt(kNewlyOpenedKey, level); }

int NewlyOpened() {
    const int level = PlayerPrefs::GetInt(kNewlyOpenedKey, kEmptySpot);
    return level < 0 ? kEmptySpot : level;
}

void ForgetNewlyOpened() { PlayerPrefs::DeleteKey(kNewlyOpenedKey); }

}  // namespace game::room_layout
