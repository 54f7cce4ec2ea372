/*
 * Fills Util's statics before the menu loads; the menu's Start reads isComingFromMain to open its
 * main panel.
 */
#include "game/menu/Preloader.h"

#include "engine/core/Reflection.h"
#include "game/core/Util.h"
#include "game/menu/PlayerOptions.h"
#include "game/core/SceneNames.h"

namespace game {

void Preloader::Start() {
    PlayerOptions::LoadMute();  // a first scene, as the splash is
    Util::coinsAmount = Util::GetCoins();
    Util::isComingFromMain = true;
    // Found by its reflected name, so this string must match the one registered below.
    Invoke("LoadMainMenu", 0.1f);
}

void Preloader::LoadMainMenu() { Util::LoadLevel(scenes::kMainMenu); }

ROOMY_REFLECT(Preloader, "Preloader", t) { t.Method("LoadMainMenu", &Preloader::LoadMainMenu); }

}  // namespace game
