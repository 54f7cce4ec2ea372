#pragma once
// BottleLookShop: on the challenge level list, buttons that buy the bottle's
// looks with coins and choose the one worn (BottleLooks keeps both). A look
// owned is chosen at no cost; one not owned costs its price, or, with too few
// coins, the note says so and nothing changes. Each button's label shows the
// price, "Owned" or "Worn"; the balance label follows.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

struct BottleLook {
    std::string name;
    int price = 0;
    glm::vec4 color{1.0f};  // over the bottle's picture
};

class BottleLookShop : public engine::Component {
public:
    std::vector<BottleLook> looks;
    std::vector<engine::Ref<engine::Text>> labels;  // one per look
    engine::Ref<engine::Text> coinsText;

    void Start() override;
    void Buy(int look);
    void Refresh();
};

}  // namespace game
