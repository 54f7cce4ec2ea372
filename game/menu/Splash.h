#pragma once
// Splash: the start-up scene's controller. Keeps the screen on, waits for the
// network (showing `Alert` while there is none), then after 2 s loads the main
// menu. Sending the game to the background only holds it; it never quits.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/AsyncOperation.h"

namespace game {

class Splash : public engine::Component {
public:
    engine::Ref<engine::GameObject> Alert;
    bool load = false;  // the loading routine has begun
    std::shared_ptr<engine::AsyncOperation> operation;

    void Start() override;
    void Update() override;
    void Quit();

private:
    engine::Routine Loading(std::string sceneName);
};

}  // namespace game
