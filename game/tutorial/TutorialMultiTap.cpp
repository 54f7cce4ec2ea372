/*
 * Counts calls and raises one event when the count passes the threshold.
 */
#include "game/tutorial/TutorialMultiTap.h"

#include "engine/core/Reflection.h"

namespace game {

void TutorialMultiTap::IncrementCounter() {
    ++i;
    // Calls 1 to 3 fail i > 3 and call 4 passes; i keeps growing, so only isInvoked stops call 5.
    if (i > kTapsBeforeClick && !isInvoked) {
        OnClick.Invoke();
        isInvoked = true;
    }
}

struct TutorialMultiTapFields {
    static void Register(engine::TypeBuilder<TutorialMultiTap>& t) {
        t.Field("OnClick", &TutorialMultiTap::OnClick);
        t.State("i", &TutorialMultiTap::i);
        t.State("isInvoked", &TutorialMultiTap::isInvoked);
        t.Method("IncrementCounter", &TutorialMultiTap::IncrementCounter);
    }
};

ROOMY_REFLECT(TutorialMultiTap, "TutorialMultiTap", t) { TutorialMultiTapFields::Register(t); }

}  // namespace game
