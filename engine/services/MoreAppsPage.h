#pragma once
// The more-apps page: a scene component listing other apps of the studio. On a
// desktop there is no store to ask, so the list comes from the scene and a
// refresh re-reads it a frame later, as the phone page would after its download.
// One instance is current at a time (`instance`), the one most recently awake.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

struct MoreAppEntry {
    std::string name;
    std::string link;
};

class MoreAppsPage : public Component {
public:
    static inline Ref<MoreAppsPage> instance;

    std::vector<MoreAppEntry> apps;  // configured by the scene
    int refreshCount = 0;            // completed refreshes
    std::vector<MoreAppEntry> shown;  // what the page lists now

    void Awake() override;
    void OnDestroy() override;
    // Starts the list refresh as a routine of this page.
    void StartRefresh(bool forceReplace);
    Routine RefreshList(bool forceReplace);
};

}  // namespace engine
