#include "game/menu/Splash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Util.h"
#include "game/menu/NetworkState.h"
#include "game/menu/PlayerOptions.h"
#include "game/core/SceneNames.h"

namespace game {

void Splash::Start() {
    // The first scene of a launch: the mute chosen last time holds from the first sound on.
    PlayerOptions::LoadMute();
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    if (NetworkReachable()) {
        StartRoutine(Loading(scenes::kMainMenu));
    } else {
        Alert->SetActive(true);
    }
}

void Splash::Update() {
    if (!NetworkReachable()) {
        Alert->SetActive(true);
        return;
    }
    if (!load) StartRoutine(Loading(scenes::kMainMenu));
}

engine::Routine Splash::Loading(std::string sceneName) {
    // Set at once, so whichever of Start and Update began it, only one routine runs.
    load = true;
    Alert->SetActive(false);
    co_await engine::WaitForSeconds{2.0f};
    Util::isComingFromMain = true;
    // The splash loads by itself, not through Util.LoadLevel.
    operation = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!operation->isDone) co_await engine::NextFrame{};
}

void Splash::Quit() { engine::Application::Quit(); }

ROOMY_REFLECT(Splash, "Splash", t) {
    t.Field("Alert", &Splash::Alert);
    t.State("load", &Splash::load);
    t.Method("Quit", &Splash::Quit);
}

}  // namespace game
