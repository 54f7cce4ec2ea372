#pragma once
// LoadSceneAtEscapeKey: the back key of a scene that has no controller of its
// own to listen for it (the challenge level selection), through Util.LoadLevel.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LoadSceneAtEscapeKey : public engine::Component {
public:
    std::string sceneName;

    void Update() override;
};

}  // namespace game
