#pragma once
// internetChecker: shows `AlertCanvas` exactly while the network is unreachable.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class internetChecker : public engine::Component {
public:
    engine::Ref<engine::GameObject> AlertCanvas;
    void Update() override;
    void Quit();
};

}  // namespace game
