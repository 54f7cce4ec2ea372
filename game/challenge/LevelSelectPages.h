#pragma once
// LevelSelectPages: pages through the challenge level buttons. Each page is a
// group of buttons in the world and a group of their labels on the canvas,
// shown together; one page is shown at a time, at first the one holding the
// next open level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class LevelSelectPages : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> pages;   // the buttons of each page
    std::vector<engine::Ref<engine::GameObject>> labels;  // their labels, page by page
    engine::Ref<engine::Text> pageText;                   // "1 / 2"
    int levelsPerPage = 20;

    void Start() override;
    void NextPage();
    void PreviousPage();
    void ShowPage(int page);

private:
    friend struct LevelSelectPagesFields;
    int current = 0;
};

}  // namespace game
