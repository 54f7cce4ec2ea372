#pragma once
// ListsLockUnlock: ownership of the furniture variations of a decor level. On
// the first frame it grants variation 0 of every decor object and hides the
// lock overlay (child 0 of the button) of every owned variation; the buy
// controls sell the other variations of the selected decor object for 100 coins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/decor/UILists.h"

namespace game {

class ListsLockUnlock : public engine::Component {
public:
    UILists list;

    void Start() override;

    void OnStartStatusCheck();
    void OnBuyOptionClick(int variationIndex);
    void DisableObject(engine::GameObject* BuyBtn);

private:
    friend struct ListsLockUnlockFields;
    static engine::GameObject& LockOverlay(const engine::Ref<engine::GameObject>& button);

    int currentActiveLevel = 0;
};

}  // namespace game
