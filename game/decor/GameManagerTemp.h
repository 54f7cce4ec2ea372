#pragma once
// GameManagerTemp: the companion of LevelManager, on the object tagged
// "GameManagerTemp". It and its `mainCanvas` survive scene loads; it offers the
// scene its pause, restart, main-menu and level-event operations.
//
// Only one lives at a time: when a scene holding one loads again, the one that
// survived from before goes, with its canvas, so the new scene's bindings and
// LevelManager's lookup by tag meet the same instance.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

namespace game {

class GameManagerTemp : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainCanvas;
    engine::SceneEvent OnNewLevelLoad;
    engine::SceneEvent OnLevelComplete;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ForcedStart();
    void LevelComplete();
    void PauseTime();
    void UnPauseTime();
    void Restart();
    void LoadMainMenu();
    // Puts the surviving canvas away while no level of its own is loaded.
    void HideCanvas();

private:
    void Retire();
    std::string home_;  // the level scene this companion came with
    static inline engine::Ref<GameManagerTemp> live_;
};

}  // namespace game
