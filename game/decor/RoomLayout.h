#pragma once
// RoomLayout: what a decor room keeps between visits, in the preference store beside
// the progress keys (whose meaning it leaves alone). Per level index (0 to 7 for the
// rooms, 8 for the studio): the variation standing at each spot, and whether the
// room's completion reward was paid. Apart from the rooms, the room a completion
// opened, until the menu has pointed the player to it.
//
//   "Level" + level + "Object" + obj + "Placed"   the variation index at that spot; absent: empty
//   "Level" + level + "RewardPaid"                 1 once the room's coins were paid
//   "NewlyOpenedDecorLevel"                        the room index a completion opened
#include <cstddef>
#include <string>

namespace game::room_layout {

inline constexpr int kEmptySpot = -1;

std::string PlacedKey(int level, int obj);
std::string RewardPaidKey(int level);
inline constexpr const char* kNewlyOpenedKey = "NewlyOpenedDecorLevel";

// The variation placed at a spot, or kEmptySpot.
int PlacedVariation(int level, int obj);
void StorePlaced(int level, int obj, int variation);
// Every spot of the level's `objects` empty again; the paid reward stays paid.
void Clear(int level, std::size_t objects);

bool RewardPaid(int level);
void StoreRewardPaid(int level);

void StoreNewlyOpened(int level);
// The room a completion opened, kEmptySpot when none (or once forgotten).
int NewlyOpened();
void ForgetNewlyOpened();

}  // namespace game::room_layout
