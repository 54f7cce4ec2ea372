#include "game/menu/DOYU.h"

#include "engine/core/Reflection.h"
#include "engine/services/MoreAppsPage.h"

namespace game {

void DOYU::Start() { StartRoutine(Refresh()); }

engine::Routine DOYU::Refresh() {
    while (true) {
        counter = 30;
        do {
            co_await engine::WaitForSeconds{1.0f};
            --counter;
        } while (counter >= 0);
        // With no page in the scene this throws, which ends the refreshing for good.
        engine::MoreAppsPage::instance->StartRefresh(false);
    }
}

ROOMY_REFLECT(DOYU, "DOYU", t) { t.State("counter", &DOYU::counter); }

}  // namespace game
