// Bottle looks bought with coins on the level list and worn in the levels.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "game/challenge/BottleLookShop.h"
#include "game/core/Util.h"

namespace roomy_test {
namespace {

// The test finds objects by "name", while the shop finds its labels by "id", so both are given. A
// look's place in "looks" is its number: Rose is 2, hence the key "BottleLookOwned2" below.
constexpr const char* kShopScene = R"({"objects": [
  {"id": "l0", "name": "Label 0", "components": [{"type": "Text"}]},
  {"id": "l1", "name": "Label 1", "components": [{"type": "Text"}]},
  {"id": "l2", "name": "Label 2", "components": [{"type": "Text"}]},
  {"id": "coins", "name": "Coins", "components": [{"type": "Text"}]},
  {"name": "Shop", "components": [{"type": "BottleLookShop", "labels": ["l0", "l1", "l2"], "coinsText": "coins",
    "looks": [{"name": "Classic", "price": 0}, {"name": "Gold", "price": 150}, {"name": "Rose", "price": 250}]}]}
]})";

struct Purchase {
    int coins;
    bool roseOwned;  // before
    int look;        // bought or chosen
    int coinsAfter;
    // The look number expected under "BottleLook" afterwards; after a refusal it is still 0.
    int worn;
    const char* roseLabel;
    bool refused;
};
void PrintTo(const Purchase& p, std::ostream* os) {
    *os << "look " << p.look << " with " << p.coins << " coins" << (p.roseOwned ? ", Rose owned" : "");
}

class BottleLookShopTest : public GameWorld, public ::testing::WithParamInterface<Purchase> {
protected:
    // Neither lookup is checked, so the named object must exist and carry a Text.
    std::string Label(const std::string& name) {
        return engine::GameObject::Find(name)->GetComponent<engine::Text>()->text;
    }
};

TEST_P(BottleLookShopTest, ALookIsBoughtOnceAndChosenFreeAfterwards) {
    const Purchase p = GetParam();
    // Coins and ownership are stored before the scene loads, so the shop's first frame already
    // sees them.
    prefs.SetInt("_COINS", p.coins);
    if (p.roseOwned) prefs.SetInt("BottleLookOwned2", 1);
    Scenes({{"LevelSelect1", kShopScene}});
    ASSERT_TRUE(world->LoadScene("LevelSelect1"));
    Frames(1);
    EXPECT_EQ(Label("Label 0"), "Classic: Worn");
    engine::GameObject::Find("Shop")->GetComponent<game::BottleLookShop>()->Buy(p.look);
    // The fallback of -1 tells a missing balance from the 0 that two cases expect.
    EXPECT_EQ(prefs.GetInt("_COINS", -1), p.coinsAfter);
    EXPECT_EQ(game::Util::coinsAmount, p.coinsAfter);
    EXPECT_EQ(Label("Coins"), std::to_string(p.coinsAfter));
    EXPECT_EQ(prefs.GetInt("BottleLook", 0), p.worn);
    EXPECT_EQ(Label("Label 2"), p.roseLabel);
    EXPECT_EQ(Label("Label 0"), p.worn == 0 ? "Classic: Worn" : "Classic: Owned");
    // With no toast the pointer is null and the left side is false, which suits the cases without
    // refusal.
    const engine::Toast* note = engine::Toast::Visible();
    EXPECT_EQ(note && note->text() == "Not enough coins", p.refused);
}

// 250 coins are exactly enough for Rose and 249 are one short. Gold costs 150, so 400 leaves 250,
// and Rose, owned but not worn, reads "Owned".
INSTANTIATE_TEST_SUITE_P(Cases, BottleLookShopTest,
                         ::testing::Values(Purchase{300, false, 2, 50, 2, "Rose: Worn", false},
                                           Purchase{250, false, 2, 0, 2, "Rose: Worn", false},
                                           Purchase{249, false, 2, 249, 0, "Rose: 250 coins", true},
                                           Purchase{0, true, 2, 0, 2, "Rose: Worn", false},  // owned: free
                                           Purchase{400, true, 1, 250, 1, "Rose: Owned", false},
                                           Purchase{10, false, 0, 10, 0, "Rose: 250 coins", false}));

}  // namespace
}  // namespace roomy_test
