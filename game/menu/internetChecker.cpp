/*
 * Polls reachability in each Update and sets the alert to match, so the alert also goes away by
 * itself once the network returns.
 */
#include "game/menu/internetChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "game/menu/NetworkState.h"

namespace game {

void internetChecker::Update() { AlertCanvas->SetActive(!NetworkReachable()); }

void internetChecker::Quit() { engine::Application::Quit(); }

ROOMY_REFLECT(internetChecker, "internetChecker", t) {
    t.Field("AlertCanvas", &internetChecker::AlertCanvas);
    t.Method("Quit", &internetChecker::Quit);
}

}  // namespace game
