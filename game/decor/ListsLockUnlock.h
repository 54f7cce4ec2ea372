#pragma once
// ListsLockUnlock: ownership of the furniture variations of a decor level. On
// the first frame it grants variation 0 of every decor object and hides the
// lock overlay (child 0 of the button) of every owned variation; the buy
// controls sell the other variations of the selected decor object for 100 coins.
//
// A tap on a locked piece (its picture or its price) only offers it: the button's
// child "Confirm" shows the price, and a second tap on that, no sooner than
// kConfirmDelay after the offer, buys it. An offer ends when its list closes or
// another piece is offered. Each button's child "Chosen", where it has one, marks
// the variation standing at that spot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/decor/UILists.h"

namespace game {

class ListsLockUnlock : public engine::Component {
public:
    UILists list;

    static constexpr double kConfirmDelay = 0.3;  // seconds: a double tap on the offer is not a yes

    void Start() override;
    void Update() override;

    void OnStartStatusCheck();
    void OnBuyOptionClick(int variationIndex);
    void DisableObject(engine::GameObject* BuyBtn);
    void OfferBuy(int variationIndex);
    void ConfirmBuy(int variationIndex);
    void CancelOffer();
    // Marks the placed variation of every spot, as stored.
    void RefreshChosen();

private:
    friend struct ListsLockUnlockFields;
    static engine::GameObject& LockOverlay(const engine::Ref<engine::GameObject>& button);
    const engine::Ref<engine::GameObject>& Button(int obj, int variation) const;
    static engine::GameObject* ConfirmControl(const engine::Ref<engine::GameObject>& button);

    int currentActiveLevel = 0;
    int offerObject = -1;  // the piece on offer, -1 for none
    int offerVariation = -1;
    double offeredAt = 0.0;  // unscaled seconds
};

}  // namespace game
