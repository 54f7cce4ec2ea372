/*
 * Opens the store page for a rating when "POP" allows it, and switches the in-house panels off
 * again when the component is disabled. The panels are found by object name and child position, so
 * reordering their children in the scene changes what is hidden.
 */
#include "game/ads/MainMenuIH.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/GoogleAnalytics.h"
#include "game/ads/AddsCalling.h"

namespace game {
namespace {}  // namespace

void MainMenuIH::ShowRNow() {
    if (engine::PlayerPrefs::GetInt(AddsCalling::kPop, 0) != 1) return;
    AddsCalling::Show_Rating();
    // Show_Rating has already logged "RU"; this second screen marks the openings that came through
    // here.
    engine::GoogleAnalytics::instance->LogScreen("RUR");
}

void MainMenuIH::OnDisable() {
    // A missing object ends the clean-up quietly: it went with its scene.
    engine::GameObject* slots = engine::GameObject::Find("2");
    if (!slots) return;
    slots->transform().GetChild(1).gameObject().SetActive(false);
    slots->transform().GetChild(2).gameObject().SetActive(false);
    engine::GameObject* big = engine::GameObject::Find("Big");
    if (!big) return;
    // The same path through the children that AddsCalling::ShowInHousePanel switches on.
    engine::Transform& panel = big->transform().GetChild(1);
    panel.gameObject().SetActive(false);
    panel.GetChild(0).GetChild(0).gameObject().SetActive(false);
}

ROOMY_REFLECT(MainMenuIH, "MainMenuIH", t) { t.Method("ShowRNow", &MainMenuIH::ShowRNow); }

}  // namespace game
