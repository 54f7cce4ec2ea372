#pragma once
// LastItemsHint: when only a few things are left to pick and the player has
// gone a while without finding one, a label says which way the nearest of them
// lies from the view ("← The last one is to your left"). It hides at the next
// pick, and reads the count from the trash controller each frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TrashGameStateManager;

class LastItemsHint : public engine::Component {
public:
    engine::Ref<engine::Text> hint;
    engine::Ref<engine::GameObject> hintPanel;  // optional: shown and hidden with it (else the label itself)
    engine::Ref<TrashGameStateManager> trashController;
    int fewLeft = 2;             // the hint helps only with this many left or fewer
    float quietSeconds = 12.0f;  // of play without a pick before it shows

    void Update() override;

    // Which way `to` lies for a view looking along `forward` (both flattened to the floor).
    static std::string Direction(float forwardX, float forwardZ, float toX, float toZ);

private:
    friend struct LastItemsHintFields;
    void Show(bool shown) const;

    int lastRemaining = -1;
    float quiet = 0.0f;
};

}  // namespace game
