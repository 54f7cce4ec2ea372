#pragma once
// LoadSceneOnClick: scene content's own way into a scene that no game code
// loads (the challenge level selection), through Util.LoadLevel.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LoadSceneOnClick : public engine::Component {
public:
    std::string sceneName;
    void LoadScene();
};

}  // namespace game
