/*
 * Starts a coroutine that waits ten frames, then raises OnNoVideo unless a payment was noted or
 * the ad overlay is up.
 */
#include "game/tutorial/TutorialVideoCheck.h"

#include "engine/core/Reflection.h"
#include "engine/services/ads/AdOverlay.h"

namespace game {

void TutorialVideoCheck::CheckSoon() {
    // A repeated request starts the wait afresh, so overlapping requests raise OnNoVideo at most
    // once.
    StopAllRoutines();
    StartRoutine(Check());
}

engine::Routine TutorialVideoCheck::Check() {
    // Frames, not seconds: a video that does come stops the game's time.
    co_await engine::WaitFrames{kFramesToWait};
    // Nothing here clears paid, so one payment silences later checks too.
    if (!paid && !engine::AdOverlay::showing()) OnNoVideo.Invoke();
}

struct TutorialVideoCheckFields {
    static void Register(engine::TypeBuilder<TutorialVideoCheck>& t) {
        t.Field("OnNoVideo", &TutorialVideoCheck::OnNoVideo);
        t.State("paid", &TutorialVideoCheck::paid);
        t.Method("CheckSoon", &TutorialVideoCheck::CheckSoon);
        t.Method("VideoPaid", &TutorialVideoCheck::VideoPaid);
    }
};

ROOMY_REFLECT(TutorialVideoCheck, "TutorialVideoCheck", t) { TutorialVideoCheckFields::Register(t); }

}  // namespace game
