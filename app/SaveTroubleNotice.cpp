#include "app/SaveTroubleNotice.h"

#include "engine/platform/detail/PreferenceStore.h"
#include "engine/ui/Toast.h"

namespace roomy {

void SaveTroubleNotice::Check(const engine::PreferenceStore& prefs) {
    if (prefs.readOnly()) {
        // Only once it matters: a run that changes nothing loses nothing.
        if (!toldHeld_ && prefs.changed()) {
            toldHeld_ = true;
            engine::Toast::Show(kHeldElsewhere);
        }
        return;
    }
    if (prefs.saveError().empty()) {
        toldFailing_ = false;
        return;
    }
    if (toldFailing_) return;
    toldFailing_ = true;
    engine::Toast::Show(kCannotSave);
}

}  // namespace roomy
