#pragma once
// Tutorial: the instruction texts and the two dark overlays of the tutorial
// room, one step at a time. Steps 0 to 2 teach the room (swipe, tap the marker,
// pick from the list) over the small overlay; steps 3 to 5 darken the screen
// with the large overlay and lift one control of the level screen above it;
// step 6 ends the tutorial and clears the first-run flag for good.
//
// The large overlay and the three highlighted controls must share one UI
// parent: their sibling order decides what is drawn on top and takes the pointer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Tutorial : public engine::Component {
public:
    engine::Ref<engine::GameObject> switchCamBtn;
    engine::Ref<engine::GameObject> coinsImg;
    engine::Ref<engine::GameObject> watchAddBtn;
    engine::Ref<engine::GameObject> blackPanelSmall;
    engine::Ref<engine::GameObject> BlackPanelLarge;
    engine::Ref<engine::GameObject> switchCamText;
    engine::Ref<engine::GameObject> watchAddText;
    engine::Ref<engine::GameObject> coinsImgText;
    engine::Ref<engine::GameObject> swipeText;
    engine::Ref<engine::GameObject> tapOnObjectText;
    engine::Ref<engine::GameObject> tapOnListText;
    bool hasWatchedCoins = false;  // read by TapToContinue; the scene may set it

    void Start() override;

    void TutSequence(int index);
    void TapToContinue();
    void DisableAllTexts();

private:
    // Shows the large overlay above its siblings, then `element` above the overlay.
    void Highlight(engine::GameObject& element, engine::GameObject& text);
};

}  // namespace game
