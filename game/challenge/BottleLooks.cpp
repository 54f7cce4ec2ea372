/*
 * Reads and writes the store on each call and caches nothing, so a change shows at the next read.
 */
#include "game/challenge/BottleLooks.h"

#include "engine/platform/PlayerPrefs.h"

namespace game {

bool BottleLooks::Owned(int look) { return look == 0 || engine::PlayerPrefs::GetInt(OwnedKey(look), 0) == 1; }

int BottleLooks::Chosen(int count) {
    const int look = engine::PlayerPrefs::GetInt(kChosenKey, 0);
    // With `count` 3, a stored 5 gives 0.
    return look >= 0 && look < count && Owned(look) ? look : 0;
}

void BottleLooks::Own(int look) { engine::PlayerPrefs::SetInt(OwnedKey(look), 1); }

void BottleLooks::Choose(int look) { engine::PlayerPrefs::SetInt(kChosenKey, look); }

}  // namespace game
