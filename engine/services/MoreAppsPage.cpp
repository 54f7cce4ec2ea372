/*
 * Copies the scene's configured apps into the displayed list through a routine that waits one
 * frame, and tracks which page is current.
 */
#include "engine/services/MoreAppsPage.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

void MoreAppsPage::Awake() { instance = this; }

void MoreAppsPage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MoreAppsPage::StartRefresh(bool forceReplace) { StartRoutine(RefreshList(forceReplace)); }

Routine MoreAppsPage::RefreshList(bool forceReplace) {
    // The lists are compared only after this wait, so changes made to `apps` in the meantime are
    // picked up.
    co_await NextFrame{};
    // Without a replacement forced, an unchanged list is kept as it is.
    if (forceReplace || shown.size() != apps.size()) shown = apps;
    // Counts refreshes that kept the old list too.
    ++refreshCount;
    Log::Info("More apps list refreshed (" + std::to_string(shown.size()) + " apps)");
}

ROOMY_REFLECT(MoreAppEntry, "MoreAppEntry", t) {
    t.Field("name", &MoreAppEntry::name);
    t.Field("link", &MoreAppEntry::link);
}

ROOMY_REFLECT(MoreAppsPage, "MoreAppsPage", t) {
    t.Field("apps", &MoreAppsPage::apps);
    t.State("refreshCount", &MoreAppsPage::refreshCount);
}

}  // namespace engine
