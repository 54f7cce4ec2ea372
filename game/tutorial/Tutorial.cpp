/*
 * Shows the tutorial as numbered steps, each reached by a call to TutSequence from Start,
 * TapToContinue or outside. A step first hides all the texts, then sets the overlays and shows its
 * own text, so one instruction is visible at a time. No step number is stored, so the caller
 * decides the order.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/core/Util.h"

namespace game {

void Tutorial::Start() {
    // Copies the stored flag into the shared one, which the test below and step 6 use.
    Util::isFirst = Util::GetFirst();
    blackPanelSmall->SetActive(false);
    BlackPanelLarge->SetActive(false);
    // Arriving from the menu the flag is already cleared: the scene's own
    // start event shows the first step then.
    if (Util::isFirst) TutSequence(0);
}

void Tutorial::TutSequence(int index) {
    DisableAllTexts();
    switch (index) {
        case 0:
            blackPanelSmall->SetActive(false);
            swipeText->SetActive(true);
            break;
        case 1:
            blackPanelSmall->SetActive(true);
            tapOnObjectText->SetActive(true);
            break;
        case 2:
            blackPanelSmall->SetActive(true);
            tapOnListText->SetActive(true);
            break;
        case 3: Highlight(*switchCamBtn, *switchCamText); break;
        case 4: Highlight(*coinsImg, *coinsImgText); break;
        case 5: Highlight(*watchAddBtn, *watchAddText); break;
        case 6:
            blackPanelSmall->SetActive(false);
            BlackPanelLarge->SetActive(false);
            // Both copies are cleared: the shared flag for this run, the stored one for later
            // runs.
            Util::isFirst = false;
            Util::SetFirst(false);
            break;
        // An unknown index leaves the overlays as they are, but the texts are already hidden.
        default: break;
    }
}

void Tutorial::Highlight(engine::GameObject& element, engine::GameObject& text) {
    blackPanelSmall->SetActive(false);
    BlackPanelLarge->SetActive(true);
    // The order of these two moves matters. From coins, overlay, button, highlighting the coins
    // gives coins, button, overlay and then button, overlay, coins: the button ends up under the
    // overlay and the coins above it. Swapped, the overlay would cover the element too.
    BlackPanelLarge->transform().SetAsLastSibling();
    element.transform().SetAsLastSibling();
    text.SetActive(true);
}

void Tutorial::TapToContinue() {
    // Repeated taps just show step 5 again until the flag is set; nothing in this class sets it.
    if (!hasWatchedCoins) TutSequence(5);
}

void Tutorial::DisableAllTexts() {
    switchCamText->SetActive(false);
    watchAddText->SetActive(false);
    coinsImgText->SetActive(false);
    swipeText->SetActive(false);
    tapOnObjectText->SetActive(false);
    tapOnListText->SetActive(false);
}

ROOMY_REFLECT(Tutorial, "Tutorial", t) {
    t.Field("switchCamBtn", &Tutorial::switchCamBtn);
    t.Field("coinsImg", &Tutorial::coinsImg);
    t.Field("watchAddBtn", &Tutorial::watchAddBtn);
    t.Field("blackPanelSmall", &Tutorial::blackPanelSmall);
    t.Field("BlackPanelLarge", &Tutorial::BlackPanelLarge);
    t.Field("switchCamText", &Tutorial::switchCamText);
    t.Field("watchAddText", &Tutorial::watchAddText);
    t.Field("coinsImgText", &Tutorial::coinsImgText);
    t.Field("swipeText", &Tutorial::swipeText);
    t.Field("tapOnObjectText", &Tutorial::tapOnObjectText);
    t.Field("tapOnListText", &Tutorial::tapOnListText);
    t.Field("hasWatchedCoins", &Tutorial::hasWatchedCoins);
    t.Method("TutSequence", &Tutorial::TutSequence);
    t.Method("TapToContinue", &Tutorial::TapToContinue);
    t.Method("DisableAllTexts", &Tutorial::DisableAllTexts);
}

}  // namespace game
