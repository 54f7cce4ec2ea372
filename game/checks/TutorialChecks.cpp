// The tutorial's camera switch steps through a fixed number of viewpoints.
#include <string>

#include "game/checks/ContentChecks.h"
#include "game/tutorial/TutorialSwitchCam.h"

namespace game {
namespace {

void CheckTutorial(const engine::Scene& scene, ContentProblems& problems) {
    for (const TutorialSwitchCam* s : AllComponents<TutorialSwitchCam>(scene)) {
        const auto& views = s->transforms.transformsGO;
        // Only a shortage is reported; extra viewpoints are accepted.
        if (views.size() < static_cast<std::size_t>(TutorialSwitchCam::kViewpoints)) {
            problems.Add(s->gameObject(), "TutorialSwitchCam.transforms.transformsGO",
                         std::to_string(views.size()) + " viewpoints; it switches through " +
                             std::to_string(TutorialSwitchCam::kViewpoints));
        }
        // Every entry is tested, including those past kViewpoints, and the index goes into the
        // field path so the empty slot can be found. A short list with gaps gets both reports.
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (!views[i])
                problems.Add(s->gameObject(), Indexed("TutorialSwitchCam.transforms.transformsGO", i), "no viewpoint");
        }
    }
}

// The check takes effect through this initialiser, which runs before any call could name it.
const bool registered = RegisterContentCheck(&CheckTutorial);

}  // namespace
}  // namespace game
