// What the decor controllers assume: one marker, list panel and button per
// variation for each decor object, a lock overlay as child 0 of every button,
// viewpoints to switch to, the tags their lookups use, and markers that never
// overlap on the screen.
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/checks/ContentChecks.h"
#include "game/checks/MarkerCircles.h"
#include "game/decor/GameManagerTemp.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/LevelManager.h"
#include "game/decor/ListsLockUnlock.h"
#include "game/decor/SwitchCam.h"

namespace game {
namespace {

// Works for any controller with a level.objects list, here GameStateManager and LevelManager. The
// three tests are independent, so one bare object can give three problems.
template <class Controller>
void CheckObjects(const Controller& c, const std::string& field, ContentProblems& problems) {
    const auto& objects = c.level.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string at = Indexed(field + ".level.objects", i);
        if (!objects[i].clickableSprite) problems.Add(c.gameObject(), at + ".clickableSprite", "no marker");
        if (!objects[i].UIList) problems.Add(c.gameObject(), at + ".UIList", "no list panel");
        if (objects[i].VariationPrefabs.empty())
            problems.Add(c.gameObject(), at + ".VariationPrefabs", "no variations");
    }
}

// Lists and decor objects belong together by index: list i holds the buttons for the variations of
// object i.
template <class Controller>
void CheckButtons(const Controller& c, const ListsLockUnlock& locks, ContentProblems& problems) {
    const auto& lists = locks.list.objects;
    const auto& objects = c.level.objects;
    // A wrong count does not end the check. With 4 lists for 3 objects this adds one problem, and
    // the buttons of all 4 lists are still looked at.
    if (lists.size() != objects.size()) {
        problems.Add(locks.gameObject(), "ListsLockUnlock.list.objects",
                     std::to_string(lists.size()) + " lists for the " + std::to_string(objects.size()) +
                         " decor objects of \"" + c.gameObject().Path() + "\"");
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const std::string at = Indexed("ListsLockUnlock.list.objects", i) + ".VariationPrefabsUIList";
        const auto& buttons = lists[i].VariationPrefabsUIList;
        // The index test comes first because a surplus list has no decor object to compare with.
        if (i < objects.size() && buttons.size() != objects[i].VariationPrefabs.size()) {
            problems.Add(locks.gameObject(), at,
                         std::to_string(buttons.size()) + " buttons for " +
                             std::to_string(objects[i].VariationPrefabs.size()) + " variations");
        }
        for (std::size_t v = 0; v < buttons.size(); ++v) {
            if (!buttons[v]) {
                // With no button to point at, the problem names the object holding the lists; a
                // button without a child is named itself.
                problems.Add(locks.gameObject(), Indexed(at, v), "no button");
            } else if (buttons[v]->transform().childCount() == 0) {
                problems.Add(*buttons[v], Indexed(at, v), "the button has no child 0 for its lock overlay");
            }
        }
    }
}

// Gathers the viewpoints of every SwitchCam in the scene. Empty entries are reported and left out,
// so the pointers handed to CheckMarkers are never null.
std::vector<const engine::Transform*> Viewpoints(const engine::Scene& scene, ContentProblems& problems) {
    std::vector<const engine::Transform*> viewpoints;
    for (const SwitchCam* s : AllComponents<SwitchCam>(scene)) {
        if (s->transforms.transformsGO.empty())
            problems.Add(s->gameObject(), "SwitchCam.transforms.transformsGO", "no viewpoint");
        for (std::size_t i = 0; i < s->transforms.transformsGO.size(); ++i) {
            if (const auto& t = s->transforms.transformsGO[i]) viewpoints.push_back(t.get());
            else problems.Add(s->gameObject(), Indexed("SwitchCam.transforms.transformsGO", i), "no viewpoint");
        }
    }
    return viewpoints;
}

// Compares the markers as circles on the screen, separately for each view that MarkerViews
// returns, so two markers that overlap from several viewpoints are reported once for each.
template <class Controller>
void CheckMarkers(const Controller& c, const std::string& field,
                  const std::vector<const engine::Transform*>& viewpoints, ContentProblems& problems) {
    // Without a camera there is no view to compare in, so the check ends without adding a problem.
    if (!c.mainCamera) return;
    std::vector<const engine::GameObject*> markers;
    for (const auto& o : c.level.objects) {
        // Missing markers are skipped here because CheckObjects has already reported them.
        if (o.clickableSprite) markers.push_back(o.clickableSprite.get());
    }
    for (const MarkerView& view : MarkerViews(markers, *c.mainCamera, viewpoints)) {
        for (std::size_t a = 0; a < view.circles.size(); ++a) {
            // Starting at a + 1 takes each pair once and never compares a marker with itself:
            // three circles give 0-1, 0-2 and 1-2.
            for (std::size_t b = a + 1; b < view.circles.size(); ++b) {
                const float overlap = Overlap(view.circles[a], view.circles[b]);
                // Only a positive overlap counts. The message cuts it to whole pixels, so an
                // overlap of 0.6 is reported as 0 px.
                if (overlap > 0.0f) {
                    problems.Add(*view.circles[a].marker, field + ".level.objects",
                                 "the marker overlaps \"" + view.circles[b].marker->Path() + "\" from " + view.name +
                                     " by " + std::to_string(static_cast<int>(overlap)) + " px");
                }
            }
        }
    }
}

// Runs the three checks for one controller. Each ListsLockUnlock in the scene is compared with it,
// so in a scene with several controllers the same lists must fit all of them.
template <class Controller>
void CheckController(const engine::Scene& scene, const Controller& c, const std::string& field,
                     const std::vector<const engine::Transform*>& viewpoints, ContentProblems& problems) {
    CheckObjects(c, field, problems);
    for (const ListsLockUnlock* locks : AllComponents<ListsLockUnlock>(scene)) CheckButtons(c, *locks, problems);
    CheckMarkers(c, field, viewpoints, problems);
}

// Viewpoints are gathered once, before the controllers are visited, so a missing viewpoint is
// reported once however many controllers share the list.
void CheckDecor(const engine::Scene& scene, ContentProblems& problems) {
    const std::vector<const engine::Transform*> viewpoints = Viewpoints(scene, problems);
    const auto states = AllComponents<GameStateManager>(scene);
    for (const GameStateManager* c : states) {
        // The markers and variation buttons find their controller by this tag.
        if (!c->gameObject().CompareTag("GameStateManager")) {
            problems.Add(c->gameObject(), "tag", "a GameStateManager must be tagged \"GameStateManager\"");
        }
        CheckController(scene, *c, "GameStateManager", viewpoints, problems);
    }
    const auto managers = AllComponents<LevelManager>(scene);
    for (const LevelManager* c : managers) {
        // One GameManagerTemp on a correctly tagged object anywhere in the scene is enough. The
        // component on an untagged object does not count.
        bool companion = false;
        for (const GameManagerTemp* m : AllComponents<GameManagerTemp>(scene))
            companion |= m->gameObject().CompareTag("GameManagerTemp");
        if (!companion)
            problems.Add(c->gameObject(), "LevelManager",
                         "no GameManagerTemp on an object tagged \"GameManagerTemp\"");
        CheckController(scene, *c, "LevelManager", viewpoints, problems);
    }
    // Lists are otherwise checked only through a controller, so without this a scene that has
    // lists but no controller would pass unnoticed. A scene with neither adds nothing here.
    if (states.empty() && managers.empty()) {
        for (const ListsLockUnlock* locks : AllComponents<ListsLockUnlock>(scene)) {
            problems.Add(locks->gameObject(), "ListsLockUnlock", "no decor controller in the scene for its lists");
        }
    }
}

// Registers CheckDecor during static initialisation; the constant's value is not used for anything
// else.
const bool registered = RegisterContentCheck(&CheckDecor);

}  // namespace
}  // namespace game
