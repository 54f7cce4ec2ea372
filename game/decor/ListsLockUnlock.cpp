/*
 * Sells furniture variations in two steps and keeps the buttons in line with the stored ownership.
 * Start reads the level index first, because both passes over the buttons look up their stored
 * values with it. A sale runs through OfferBuy, ConfirmBuy and OnBuyOptionClick; the first two
 * share the offer fields, where an object index of -1 means nothing is on offer. Update withdraws
 * an offer that no longer makes sense, and CancelOffer is the one place that clears the fields.
 */
#include "game/decor/ListsLockUnlock.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/Util.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/RoomLayout.h"

namespace game {

void ListsLockUnlock::Start() {
    currentActiveLevel = Util::GetCurrentlyActiveLevelIndex(Util::kStudioLevelIndex + 1);
    OnStartStatusCheck();
    RefreshChosen();
}

void ListsLockUnlock::Update() {
    if (offerObject < 0) return;
    engine::GameObject* button = Button(offerObject, offerVariation).TryGet();
    // The null test must come first, since LockOverlay goes through the reference. An inactive
    // button means its list was closed; an overlay already switched off means there is nothing
    // left to sell.
    if (!button || !button->activeInHierarchy() || !LockOverlay(Button(offerObject, offerVariation)).activeSelf()) {
        CancelOffer();
    }
}

const engine::Ref<engine::GameObject>& ListsLockUnlock::Button(int obj, int variation) const {
    return list.objects.at(static_cast<std::size_t>(obj))
        .VariationPrefabsUIList.at(static_cast<std::size_t>(variation));
}

engine::GameObject* ListsLockUnlock::ConfirmControl(const engine::Ref<engine::GameObject>& button) {
    engine::Transform* confirm = button->transform().Find("Confirm");
    return confirm ? &confirm->gameObject() : nullptr;
}

void ListsLockUnlock::OfferBuy(int variationIndex) {
    const int obj = Util::currentSelectedObjectIndex;
    const auto& button = Button(obj, variationIndex);
    // An owned piece is never offered. Returning ahead of CancelOffer leaves an offer on another
    // piece standing.
    if (Util::GetCurrentObjectVariation(currentActiveLevel, obj, variationIndex) == Util::kVariationOwned) return;
    CancelOffer();
    // Tested after the earlier offer was withdrawn, so a tap the player cannot afford still ends
    // that one.
    if (Util::coinsAmount < Util::kVariationPrice) return Util::NotEnoughCoins();
    if (engine::GameObject* confirm = ConfirmControl(button)) confirm->SetActive(true);
    offerObject = obj;
    offerVariation = variationIndex;
    // Unscaled time, so the confirm delay also runs out while the game's time is stopped.
    offeredAt = engine::Time::unscaledTime;
}

void ListsLockUnlock::ConfirmBuy(int variationIndex) {
    // The selected object may have changed since the offer, so both indices must still match.
    if (offerObject != Util::currentSelectedObjectIndex || offerVariation != variationIndex) return;
    // An offer made at 10.0 ignores a tap at 10.2 (0.2 is below 0.3) and stays open; a tap at 10.4
    // goes through.
    if (engine::Time::unscaledTime - offeredAt < kConfirmDelay) return;
    // Cleared before the purchase, so a further confirm finds no offer to act on.
    CancelOffer();
    OnBuyOptionClick(variationIndex);
}

void ListsLockUnlock::CancelOffer() {
    if (offerObject < 0) return;
    const int obj = offerObject, variation = offerVariation;
    // Cleared before the button is looked at: if the button is gone, the early return below still
    // leaves no offer behind.
    offerObject = offerVariation = -1;
    const auto& button = Button(obj, variation);
    if (!button.TryGet()) return;
    if (engine::GameObject* confirm = ConfirmControl(button)) confirm->SetActive(false);
}

void ListsLockUnlock::RefreshChosen() {
    for (std::size_t o = 0; o < list.objects.size(); ++o) {
        // An empty spot gives -1, which equals no button index, so all its marks go off. With 2
        // placed, only the third button's mark shows.
        const int placed = room_layout::PlacedVariation(currentActiveLevel, static_cast<int>(o));
        const auto& buttons = list.objects[o].VariationPrefabsUIList;
        for (std::size_t v = 0; v < buttons.size(); ++v) {
            engine::GameObject* button = buttons[v].TryGet();
            engine::Transform* chosen = button ? button->transform().Find("Chosen") : nullptr;
            if (chosen) chosen->gameObject().SetActive(static_cast<int>(v) == placed);
        }
    }
}

engine::GameObject& ListsLockUnlock::LockOverlay(const engine::Ref<engine::GameObject>& button) {
    // Goes by position, not by name: another child put in front of the overlay would be switched
    // in its place.
    return button->transform().GetChild(0).gameObject();
}

void ListsLockUnlock::OnStartStatusCheck() {
    for (std::size_t o = 0; o < list.objects.size(); ++o) {
        const auto& buttons = list.objects[o].VariationPrefabsUIList;
        for (std::size_t v = 0; v < buttons.size(); ++v) {
            const int obj = static_cast<int>(o), variation = static_cast<int>(v);
            // Written before the status is read below, so variation 0 loses its overlay in this
            // same pass.
            if (v == 0) Util::SetCurrentObjectVariation(currentActiveLevel, obj, 0, Util::kVariationOwned);
            if (Util::GetCurrentObjectVariation(currentActiveLevel, obj, variation) == Util::kVariationOwned) {
                // This pass only hides overlays. A locked piece shows one because it was already
                // active.
                LockOverlay(buttons[v]).SetActive(false);
            }
        }
    }
}

void ListsLockUnlock::OnBuyOptionClick(int variationIndex) {
    // Checked here as well as in OfferBuy, because this method can be called without an offer.
    if (Util::coinsAmount < Util::kVariationPrice) return Util::NotEnoughCoins();
    const int obj = Util::currentSelectedObjectIndex;
    // Found before anything is charged: a bad index or a button without its
    // overlay must not cost the player coins.
    engine::GameObject& overlay = LockOverlay(
        list.objects.at(static_cast<std::size_t>(obj))
            .VariationPrefabsUIList.at(static_cast<std::size_t>(variationIndex)));
    // Owned already (variation 0, or bought before): nothing more to pay.
    if (Util::GetCurrentObjectVariation(currentActiveLevel, obj, variationIndex) == Util::kVariationOwned) {
        overlay.SetActive(false);
        return;
    }
    Util::AddCoins(-Util::kVariationPrice);
    Util::SetCoins(Util::coinsAmount);
    // A scene without the decor controller has no coin label to refresh; the
    // purchase that was paid for still goes through.
    if (engine::GameObject* controller = engine::GameObject::FindWithTag("GameStateManager")) {
        if (auto* manager = controller->GetComponent<GameStateManager>()) manager->UpdateUI();
    }
    // The stored status is what OnStartStatusCheck reads on the next visit; hiding the overlay
    // only updates the button now.
    Util::SetCurrentObjectVariation(currentActiveLevel, obj, variationIndex, Util::kVariationOwned);
    overlay.SetActive(false);
}

void ListsLockUnlock::DisableObject(engine::GameObject* BuyBtn) {
    engine::Ref<engine::GameObject>(BuyBtn)->SetActive(false);
}

// A friend of the component, which lets it register private members such as offerObject.
struct ListsLockUnlockFields {
    static void Register(engine::TypeBuilder<ListsLockUnlock>& t) {
        t.Field("list", &ListsLockUnlock::list);
        t.State("currentActiveLevel", &ListsLockUnlock::currentActiveLevel);
        t.Method("OnStartStatusCheck", &ListsLockUnlock::OnStartStatusCheck);
        t.Method("OnBuyOptionClick", &ListsLockUnlock::OnBuyOptionClick);
        t.Method("DisableObject", &ListsLockUnlock::DisableObject);
        t.Method("OfferBuy", &ListsLockUnlock::OfferBuy);
        t.Method("ConfirmBuy", &ListsLockUnlock::ConfirmBuy);
        t.Method("CancelOffer", &ListsLockUnlock::CancelOffer);
        t.Method("RefreshChosen", &ListsLockUnlock::RefreshChosen);
        t.State("offerObject", &ListsLockUnlock::offerObject);
        t.State("offerVariation", &ListsLockUnlock::offerVariation);
    }
};

ROOMY_REFLECT(ListsLockUnlock, "ListsLockUnlock", t) { ListsLockUnlockFields::Register(t); }

}  // namespace game
