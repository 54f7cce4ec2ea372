#include "game/decor/GameManagerTemp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Util.h"
#include "game/core/SceneNames.h"

namespace game {

void GameManagerTemp::Awake() {
    if (GameManagerTemp* previous = live_.TryGet(); previous && previous != this) previous->Retire();
    live_ = this;
    home_ = gameObject().scene()->name();
    engine::DontDestroyOnLoad(&gameObject());
    engine::DontDestroyOnLoad(mainCanvas.get());
    // Shown on the first frame, and only if the level is still there then: a scene
    // left in the frame it loaded (a second load queued with it) never starts its
    // LevelManager, and the controls would stand over the next scene.
    mainCanvas->SetActive(false);
}

void GameManagerTemp::Retire() {
    // Deactivated at once, so that lookups by tag in this frame skip it; gone at the end of the frame.
    if (engine::GameObject* canvas = mainCanvas.TryGet()) {
        canvas->SetActive(false);
        engine::Destroy(canvas);
    }
    gameObject().SetActive(false);
    engine::Destroy(&gameObject());
}

void GameManagerTemp::OnDestroy() {
    // A retired instance is destroyed after its successor has taken `live_`, so clearing without
    // this check would drop the successor.
    if (live_ == this) live_ = nullptr;
}

void GameManagerTemp::Start() { mainCanvas->SetActive(engine::SceneManager::GetActiveScene().name == home_); }

void GameManagerTemp::ForcedStart() { OnNewLevelLoad.Invoke(); }

void GameManagerTemp::LevelComplete() { OnLevelComplete.Invoke(); }

// The scale is global, so 0 stays in force until something writes it again.
void GameManagerTemp::PauseTime() { engine::Time::timeScale = 0.0f; }

void GameManagerTemp::UnPauseTime() { engine::Time::timeScale = 1.0f; }

void GameManagerTemp::Restart() { Util::ReloadLevel(); }

void GameManagerTemp::LoadMainMenu() { Util::LoadLevel(scenes::kMainMenu); }

void GameManagerTemp::HideCanvas() {
    if (engine::GameObject* canvas = mainCanvas.TryGet()) canvas->SetActive(false);
}

ROOMY_REFLECT(GameManagerTemp, "GameManagerTemp", t) {
    t.Field("mainCanvas", &GameManagerTemp::mainCanvas);
    t.Field("OnNewLevelLoad", &GameManagerTemp::OnNewLevelLoad);
    t.Field("OnLevelComplete", &GameManagerTemp::OnLevelComplete);
    t.Method("ForcedStart", &GameManagerTemp::ForcedStart);
    t.Method("LevelComplete", &GameManagerTemp::LevelComplete);
    t.Method("PauseTime", &GameManagerTemp::PauseTime);
    t.Method("UnPauseTime", &GameManagerTemp::UnPauseTime);
    t.Method("Restart", &GameManagerTemp::Restart);
    t.Method("LoadMainMenu", &GameManagerTemp::LoadMainMenu);
}

}  // namespace game
