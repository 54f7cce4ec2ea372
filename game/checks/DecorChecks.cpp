// What the decor controllers assume: one controller with its cameras, room and
// closing shot; one marker, list panel and button per variation for each decor
// object, in the same order; a lock overlay as child 0 of every button; pieces
// that answer a tap; lists that close; viewpoints to switch to inside the
// camera's slide; the tags their lookups use; and markers that never overlap on
// the screen.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "game/checks/ContentChecks.h"
#include "game/checks/MarkerCircles.h"
#include "game/decor/BackdropTap.h"
#include "game/decor/ClickToUnhide.h"
#include "game/decor/GameManagerTemp.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/LevelManager.h"
#include "game/decor/ListsLockUnlock.h"
#include "game/decor/SwitchCam.h"
#include "game/decor/move_camera.h"
#include "game/tutorial/TutorialManager.h"

namespace game {
namespace {

// The reference is tested before the component lookup, so an unset camera counts as missing and is
// never dereferenced.
bool HasCamera(const engine::Ref<engine::GameObject>& o) { return o && o->GetComponent<engine::Camera>(); }

// Serves GameStateManager and LevelManager alike, which need only share the names read here;
// `field` is the type name the problems are listed under. The tests do not depend on each other,
// so one run lists all the gaps of a controller.
template <class Controller>
void CheckLevel(const Controller& c, const std::string& field, ContentProblems& problems) {
    const engine::GameObject& at = c.gameObject();
    if (!c.template GetComponent<engine::AudioSource>())
        problems.Add(at, field, "the controller's object has no AudioSource for its one-shots");
    if (!HasCamera(c.mainCamera)) problems.Add(at, field + ".mainCamera", "no object with a Camera");
    if (!HasCamera(c.renderCamera)) problems.Add(at, field + ".renderCamera", "no object with a Camera");
    const auto& level = c.level;
    if (!level.roomPrefab) problems.Add(at, field + ".level.roomPrefab", "no room");
    if (!level.cutScenes) problems.Add(at, field + ".level.cutScenes", "no closing shot");
    if (!level.playableDirector) problems.Add(at, field + ".level.playableDirector", "no director");
    // With 5 decor objects the counts 1 to 5 pass, while 0 and 6 are reported. With an empty list
    // no count can pass.
    if (level.noOfObjsInLevel < 1 || level.noOfObjsInLevel > static_cast<int>(level.objects.size())) {
        problems.Add(at, field + ".level.noOfObjsInLevel",
                     std::to_string(level.noOfObjsInLevel) + " to place is not within the " +
                         std::to_string(level.objects.size()) + " decor objects");
    }
}

// `answersTaps`: the room is played freely, its markers and pieces taking taps themselves (the
// tutorial leads each tap instead).
template <class Controller>
void CheckObjects(const Controller& c, const std::string& field, bool answersTaps, bool markersAddressController,
                  ContentProblems& problems) {
    const auto& objects = c.level.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string at = Indexed(field + ".level.objects", i);
        // The position in the list is the number the marker and its pieces must carry, so
        // reordering the objects without renumbering their ClickToUnhide components is reported
        // here.
        const int index = static_cast<int>(i);
        // An unset marker is reported for both controllers. The ClickToUnhide test is for
        // GameStateManager alone: CheckDecor passes false for LevelManager, and a scene with a
        // TutorialManager skips it too.
        if (!objects[i].clickableSprite) {
            problems.Add(c.gameObject(), at + ".clickableSprite", "no marker");
        } else if (answersTaps && markersAddressController) {
            const auto* tap = objects[i].clickableSprite->template GetComponent<ClickToUnhide>();
            if (!tap || tap->index != index)
                problems.Add(*objects[i].clickableSprite, at + ".clickableSprite",
                             "the marker carries no ClickToUnhide with index " + std::to_string(i));
        }
        if (!objects[i].UIList) problems.Add(c.gameObject(), at + ".UIList", "no list panel");
        const auto& variations = objects[i].VariationPrefabs;
        // An empty list gets this one problem, and the loop below then runs no times.
        if (variations.empty()) problems.Add(c.gameObject(), at + ".VariationPrefabs", "no variations");
        for (std::size_t v = 0; v < variations.size(); ++v) {
            // An unset entry is reported under its own index and skipped, since the tests below
            // read the object itself.
            const engine::GameObject* model = variations[v].TryGet();
            if (!model) {
                problems.Add(c.gameObject(), Indexed(at + ".VariationPrefabs", v), "no variation");
                continue;
            }
            if (!answersTaps) continue;
            // A placed piece opens its list again when tapped, and passes a tap on to a marker behind it.
            const auto* tap = model->GetComponent<ClickToUnhide>();
            // Four conditions share one message, so it names all that a piece needs. `tap` is
            // tested for null before its index is read. The layer must match exactly, because the
            // sight check leaves out just that layer when it looks for what takes a tap.
            if (!model->GetComponent<engine::BoxCollider>() || !tap || tap->index != index ||
                model->layer != ClickToUnhide::kFurnitureLayer) {
                problems.Add(*model, Indexed(at + ".VariationPrefabs", v),
                             "the piece does not answer a tap as object " + std::to_string(i) +
                                 " (a BoxCollider, a ClickToUnhide with that index, the furniture layer " +
                                 std::to_string(ClickToUnhide::kFurnitureLayer) + ")");
            }
        }
    }
}

// Every list closes from its own button as well as from a tap beside it.
template <class Controller>
void CheckListsClose(const engine::Scene& scene, const Controller& c, const std::string& field,
                     ContentProblems& problems) {
    const auto& objects = c.level.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const engine::GameObject* list = objects[i].UIList.TryGet();
        // CheckObjects has already reported a decor object without a list.
        if (!list) continue;
        // The button is looked up from the list's own transform by this exact name, so renaming it
        // in the scene makes the list count as one that does not close.
        const engine::Transform* close = list->transform().Find("CloseButton");
        const auto* button = close ? close->gameObject().template GetComponent<engine::Button>() : nullptr;
        // One matching call among several is enough. It must name both this controller's type and
        // the method, so a button wired to LevelManager does not pass for a GameStateManager.
        const bool closes = button && std::any_of(button->onClick.calls.begin(), button->onClick.calls.end(),
                                                  [&](const engine::SceneEventCall& call) {
                                                      return call.component == field &&
                                                             call.method == "DisableAllUILists";
                                                  });
        if (!closes)
            problems.Add(*list, Indexed(field + ".level.objects", i) + ".UIList",
                         "the list has no CloseButton calling " + field + ".DisableAllUILists");
    }
    // This is asked once for the whole scene, not per list: a single BackdropTap with at least one
    // call satisfies it.
    bool backdrop = false;
    for (const BackdropTap* tap : AllComponents<BackdropTap>(scene)) backdrop |= !tap->OnTap.calls.empty();
    if (!backdrop) problems.Add(c.gameObject(), field, "no BackdropTap closes the lists on a tap beside them");
}

// Pairs the lock lists with the controller's decor objects purely by position: list 0 with object
// 0, and so on. CheckController calls it once for each ListsLockUnlock in the scene.
template <class Controller>
void CheckButtons(const Controller& c, const ListsLockUnlock& locks, ContentProblems& problems) {
    const auto& lists = locks.list.objects;
    const auto& objects = c.level.objects;
    // A difference in length does not stop the check. With 4 lists for 5 objects, the first four
    // pairs are still compared and the fifth object is covered by this message alone.
    if (lists.size() != objects.size()) {
        problems.Add(locks.gameObject(), "ListsLockUnlock.list.objects",
                     std::to_string(lists.size()) + " lists for the " + std::to_string(objects.size()) +
                         " decor objects of \"" + c.gameObject().Path() + "\"");
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const std::string list = Indexed("ListsLockUnlock.list.objects", i);
        const std::string at = list + ".VariationPrefabsUIList";
        const auto& buttons = lists[i].VariationPrefabsUIList;
        // Stays null for a list past the last decor object or an object without a panel, which
        // turns off the two comparisons with the panel below.
        const engine::GameObject* panel = i < objects.size() ? objects[i].UIList.TryGet() : nullptr;
        // The index is tested first because there may be more lists than objects. Lists of 3
        // buttons for 4 variations are reported, and so are 4 for 3.
        if (i < objects.size() && buttons.size() != objects[i].VariationPrefabs.size()) {
            problems.Add(locks.gameObject(), at,
                         std::to_string(buttons.size()) + " buttons for " +
                             std::to_string(objects[i].VariationPrefabs.size()) + " variations");
        }
        // The lists go in the decor objects' order: the locks of one would show on another's buttons.
        if (panel && lists[i].parentUIList && lists[i].parentUIList.TryGet() != panel) {
            problems.Add(locks.gameObject(), list + ".parentUIList",
                         "names \"" + lists[i].parentUIList->Path() + "\", not decor object " + std::to_string(i) +
                             "'s list \"" + panel->Path() + "\"");
        }
        for (std::size_t v = 0; v < buttons.size(); ++v) {
            // The order matters: an unset button must be caught before its transform is read. Each
            // button gets at most one problem, the first that applies.
            if (!buttons[v]) {
                problems.Add(locks.gameObject(), Indexed(at, v), "no button");
            } else if (buttons[v]->transform().childCount() == 0) {
                problems.Add(*buttons[v], Indexed(at, v), "the button has no child 0 for its lock overlay");
            } else if (panel && !buttons[v]->transform().IsChildOf(panel->transform())) {
                problems.Add(*buttons[v], Indexed(at, v),
                             "the button is not inside decor object " + std::to_string(i) + "'s list \"" +
                                 panel->Path() + "\"");
            }
        }
    }
}

void CheckSwitches(const engine::Scene& scene, ContentProblems& problems) {
    for (const SwitchCam* s : AllComponents<SwitchCam>(scene)) {
        if (s->transforms.transformsGO.empty())
            problems.Add(s->gameObject(), "SwitchCam.transforms.transformsGO", "no viewpoint");
        // The index here counts unset entries as well. SwitchViewpoints leaves them out, so the
        // \"viewpoint N\" of the marker problems can be lower than this index until the gap is
        // filled.
        for (std::size_t i = 0; i < s->transforms.transformsGO.size(); ++i) {
            if (!s->transforms.transformsGO[i])
                problems.Add(s->gameObject(), Indexed("SwitchCam.transforms.transformsGO", i), "no viewpoint");
        }
    }
}

// An unbounded slide leaves the room through its wall under a held arrow key.
void CheckSlides(const engine::Scene& scene, const std::vector<const engine::Transform*>& viewpoints,
                 ContentProblems& problems) {
    for (const move_camera* slide : AllComponents<move_camera>(scene)) {
        // A bound still at the limit of float is taken as not set. One such bound is enough to
        // report the slide and skip the viewpoints, as there is no full range to compare them
        // with.
        if (slide->minX == std::numeric_limits<float>::lowest() || slide->maxX == std::numeric_limits<float>::max()) {
            problems.Add(slide->gameObject(), "move_camera.minX", "no minX and maxX: the slide leaves the room");
            continue;
        }
        for (const engine::Transform* v : viewpoints) {
            // World x is compared, and the bounds themselves are allowed: with minX -2 and maxX 3,
            // a viewpoint at 3 passes and one at 3.5 is reported. Each slide is held against all
            // the viewpoints of the scene.
            const float x = v->position().x;
            if (x < slide->minX || x > slide->maxX)
                problems.Add(v->gameObject(), "move_camera.minX",
                             "the viewpoint at x " + std::to_string(x) + " lies outside the slide's bounds");
        }
        // The right arrow moves the object along -x: on a camera that must be the view's right.
        const engine::Transform& t = slide->gameObject().transform();
        // The dot product is the negated x of the camera's right vector. A right of (1, 0, 0)
        // gives -1 and is reported, (-1, 0, 0) gives 1 and passes, and a view straight along the x
        // axis gives 0 and is reported too. Slides on objects without a Camera are not judged.
        if (slide->GetComponent<engine::Camera>() && glm::dot(t.right(), glm::vec3(-1, 0, 0)) <= 0.0f)
            problems.Add(slide->gameObject(), "move_camera", "the right arrow slides the view to the left");
    }
}

template <class Controller>
void CheckMarkers(const Controller& c, const std::string& field,
                  const std::vector<const engine::Transform*>& viewpoints, ContentProblems& problems) {
    // CheckLevel reports the unset camera; here it only has to be kept from being dereferenced
    // below.
    if (!c.mainCamera) return;
    std::vector<const engine::GameObject*> markers;
    for (const auto& o : c.level.objects) {
        // MarkerViews dereferences each pointer it is given, so unset markers must be dropped
        // here.
        if (o.clickableSprite) markers.push_back(o.clickableSprite.get());
    }
    for (const MarkerView& view : MarkerViews(markers, *c.mainCamera, viewpoints)) {
        for (std::size_t a = 0; a < view.circles.size(); ++a) {
            // Starting after `a` compares each pair once and no marker with itself: three markers
            // give 0-1, 0-2 and 1-2. A pair that overlaps from two places is reported for each.
            for (std::size_t b = a + 1; b < view.circles.size(); ++b) {
                const float overlap = Overlap(view.circles[a], view.circles[b]);
                if (overlap > 0.0f) {
                    // The size is cut to whole pixels, so an overlap of 4.7 reads as 4.
                    problems.Add(*view.circles[a].marker, field + ".level.objects",
                                 "the marker overlaps \"" + view.circles[b].marker->Path() + "\" from " + view.name +
                                     " by " + std::to_string(static_cast<int>(overlap)) + " px");
                }
            }
        }
    }
}

// The controller plays the achievement at the end; the closing timeline must not play it as well.
template <class Controller>
void CheckAchievementOnce(const Controller& c, const std::string& field, ContentProblems& problems) {
    const engine::PlayableDirector* director = c.level.playableDirector.TryGet();
    const std::string& achievement = c.achivementSound.path();
    // Without a director, a sound or a timeline there is nothing that could play twice; CheckLevel
    // reports the missing director.
    if (!director || achievement.empty() || director->playableAsset.empty()) return;
    const engine::World* world = engine::World::TryCurrent();
    std::string error;  // a timeline that does not read is the timeline check's to report
    const auto timeline = engine::TimelineAsset::Load(world ? world->contentDir() : std::filesystem::path(),
                                                      director->playableAsset, error);
    if (!timeline) return;
    for (const engine::TimelineTrack& track : timeline->tracks) {
        for (const engine::AudioCue& cue : track.cues) {
            // The clips are matched by the text of their paths, so both must be written the same
            // way to count as one sound.
            if (cue.clip.path() == achievement) {
                problems.Add(c.gameObject(), field + ".achivementSound",
                             "\"" + director->playableAsset + "\" plays " + achievement +
                                 " as well, which the controller plays at the end");
                // One cue is enough to report, so this leaves both loops and a timeline with
                // several such cues gives one problem.
                return;
            }
        }
    }
}

// Runs the checks that concern one controller. Each of them steps over the references that are
// unset, so they can run in a row whatever the earlier ones found.
template <class Controller>
void CheckController(const engine::Scene& scene, const Controller& c, const std::string& field,
                     bool markersAddressController, const std::vector<const engine::Transform*>& viewpoints,
                     ContentProblems& problems) {
    // A single TutorialManager anywhere in the scene turns off the tap and list-closing tests, for
    // the reason given at CheckObjects.
    const bool answersTaps = AllComponents<TutorialManager>(scene).empty();
    CheckLevel(c, field, problems);
    CheckObjects(c, field, answersTaps, markersAddressController, problems);
    if (answersTaps) CheckListsClose(scene, c, field, problems);
    for (const ListsLockUnlock* locks : AllComponents<ListsLockUnlock>(scene)) CheckButtons(c, *locks, problems);
    CheckMarkers(c, field, viewpoints, problems);
    CheckAchievementOnce(c, field, problems);
}

// Runs the scene-wide checks first, then those of each controller. The viewpoints are collected
// once, so the slides and the markers are judged against the same list. A scene with none of these
// components gets no problems.
void CheckDecor(const engine::Scene& scene, ContentProblems& problems) {
    CheckSwitches(scene, problems);
    const std::vector<const engine::Transform*> viewpoints = SwitchViewpoints(scene);
    CheckSlides(scene, viewpoints, problems);
    const auto states = AllComponents<GameStateManager>(scene);
    const auto managers = AllComponents<LevelManager>(scene);
    const auto locks = AllComponents<ListsLockUnlock>(scene);
    // The markers, lists and buttons reach the controller by tag: with two, one of them is never asked.
    if (states.size() + managers.size() > 1) {
        // The first controller is taken as the rightful one, so the count starts at 1.
        for (std::size_t i = 1; i < states.size(); ++i)
            problems.Add(states[i]->gameObject(), "GameStateManager", "a second decor controller in the scene");
        // Any GameStateManager makes every LevelManager a second controller, hence the start at 0.
        // With one state and two managers both managers are reported; with no state, only the one
        // at index 1.
        for (std::size_t i = states.empty() ? 1 : 0; i < managers.size(); ++i)
            problems.Add(managers[i]->gameObject(), "LevelManager", "a second decor controller in the scene");
    }
    for (std::size_t i = 1; i < locks.size(); ++i)
        problems.Add(locks[i]->gameObject(), "ListsLockUnlock", "a second ListsLockUnlock in the scene");
    for (const GameStateManager* c : states) {
        if (!c->gameObject().CompareTag("GameStateManager")) {
            problems.Add(c->gameObject(), "tag", "a GameStateManager must be tagged \"GameStateManager\"");
        }
        CheckController(scene, *c, "GameStateManager", true, viewpoints, problems);
    }
    for (const LevelManager* c : managers) {
        // One tagged GameManagerTemp is enough, even if others in the scene lack the tag.
        bool companion = false;
        for (const GameManagerTemp* m : AllComponents<GameManagerTemp>(scene))
            companion |= m->gameObject().CompareTag("GameManagerTemp");
        if (!companion)
            problems.Add(c->gameObject(), "LevelManager",
                         "no GameManagerTemp on an object tagged \"GameManagerTemp\"");
        // With false the markers need no ClickToUnhide, but outside the tutorial the placed pieces
        // are still tested for theirs.
        CheckController(scene, *c, "LevelManager", false, viewpoints, problems);
    }
    // CheckButtons runs only from a controller, so without one the lists would go by unmentioned.
    if (states.empty() && managers.empty()) {
        for (const ListsLockUnlock* l : locks) {
            problems.Add(l->gameObject(), "ListsLockUnlock", "no decor controller in the scene for its lists");
        }
    }
}

// The constant exists so that its initialiser makes the call, with no other code having to name
// CheckDecor. The unnamed namespace lets other check files use the same name.
const bool registered = RegisterContentCheck(&CheckDecor);

}  // namespace
}  // namespace game
