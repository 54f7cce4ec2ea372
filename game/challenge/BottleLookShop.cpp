/*
 * Spends the shared balance Util::coinsAmount on looks and shows what the store says about them.
 * Start loads the balance, which Buy checks and lowers, and Refresh then rebuilds the labels from
 * BottleLooks, so the shop keeps no ownership state of its own.
 */
#include "game/challenge/BottleLookShop.h"

#include <cstddef>

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/challenge/BottleLooks.h"
#include "game/core/Util.h"

namespace game {

void BottleLookShop::Start() {
    Util::coinsAmount = Util::GetCoins();
    Refresh();
}

void BottleLookShop::Buy(int look) {
    // A bad index throws here, before coins move; a negative one becomes a huge size_t and fails
    // too.
    const BottleLook& offer = looks.at(static_cast<std::size_t>(look));
    if (!BottleLooks::Owned(look)) {
        if (Util::coinsAmount < offer.price) {
            Util::NotEnoughCoins();
            return;
        }
        // A balance equal to the price is enough: 50 coins buy a look at 50 and leave 0.
        Util::AddCoins(-offer.price);
        Util::SetCoins(Util::coinsAmount);
        BottleLooks::Own(look);
    }
    BottleLooks::Choose(look);
    Refresh();
}

void BottleLookShop::Refresh() {
    // Stops at the shorter list, so a look without a label, or a label without a look, is left
    // alone.
    const int worn = BottleLooks::Chosen(static_cast<int>(looks.size()));
    for (std::size_t i = 0; i < labels.size() && i < looks.size(); ++i) {
        const int look = static_cast<int>(i);
        const std::string state = look == worn               ? "Worn"
                                  : BottleLooks::Owned(look) ? "Owned"
                                                             : std::to_string(looks[i].price) + " coins";
        labels[i]->SetText(looks[i].name + ": " + state);
    }
    if (engine::Text* coins = coinsText.TryGet()) coins->SetText(std::to_string(Util::coinsAmount));
}

ROOMY_REFLECT(BottleLook, "BottleLook", t) {
    t.Field("name", &BottleLook::name);
    t.Field("price", &BottleLook::price);
    t.Field("color", &BottleLook::color);
}

struct BottleLookShopFields {
    static void Register(engine::TypeBuilder<BottleLookShop>& t) {
        t.Field("looks", &BottleLookShop::looks);
        t.Field("labels", &BottleLookShop::labels);
        t.Field("coinsText", &BottleLookShop::coinsText);
        t.Method("Buy", &BottleLookShop::Buy);
        t.Method("Refresh", &BottleLookShop::Refresh);
    }
};

ROOMY_REFLECT(BottleLookShop, "BottleLookShop", t) { BottleLookShopFields::Register(t); }

}  // namespace game
