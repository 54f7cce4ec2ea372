// What the challenge controller assumes of its levels: a background and a
// bottle sprite for each, one to three challenges, and a tick with its done
// mark (child 0) for each challenge place, clear of the countdown and the
// balance beside it. The stage sets up as many levels as the controller plays,
// each with a bottle kind.
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "game/challenge/ChallengeGameManager.h"
#include "game/challenge/ChallengeStage.h"
#include "game/checks/ContentChecks.h"
#include "game/checks/HudOverlap.h"

namespace game {
namespace {

// Reports an index outside 0 to size - 1. The negative test comes first, because the cast would
// turn -1 into a huge number. An index of 3 into three sprites reads "3 is not an index into the 3
// of BgSprites".
void CheckIndex(const ChallengeGameManager& c, const std::string& at, int index, std::size_t size, const char* list,
                ContentProblems& problems) {
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        problems.Add(c.gameObject(), at,
                     std::to_string(index) + " is not an index into the " + std::to_string(size) + " of " + list);
    }
}

// The tick row sits between the countdown and the balance: a tick over either covers part of it.
void CheckTicksClear(const ChallengeGameManager& c, ContentProblems& problems) {
    for (std::size_t t = 0; t < c.ticksUI.size(); ++t) {
        // An empty place is passed over here, as CheckChallenge already reports it as "no tick".
        if (const engine::UiImage* tick = c.ticksUI[t].TryGet()) {
            CheckClearOfLabels(tick->gameObject(), Indexed("ChallengeGameManager.ticksUI", t),
                               {c.timerText.TryGet(), c.coinsAmountText.TryGet()}, problems);
        }
    }
}

// Goes through every controller in the scene and collects all its problems instead of stopping at
// the first, so one run lists everything there is to mend in its levels and its tick row.
void CheckChallenge(const engine::Scene& scene, ContentProblems& problems) {
    for (const ChallengeGameManager* c : AllComponents<ChallengeGameManager>(scene)) {
        for (std::size_t i = 0; i < c->levelSettings.size(); ++i) {
            const levelParams& level = c->levelSettings[i];
            // The path carries the level's index, so a bad background in the third level is
            // reported at "ChallengeGameManager.levelSettings[2].levelBG".
            const std::string at = Indexed("ChallengeGameManager.levelSettings", i);
            CheckIndex(*c, at + ".levelBG", level.levelBG, c->BgSprites.size(), "BgSprites", problems);
            CheckIndex(*c, at + ".levelBottle", level.levelBottle, c->bottleSprites.size(), "bottleSprites", problems);
            // The upper limit is the number of tick places, since each challenge of a level needs
            // a tick of its own.
            if (level.noOfChallenges < 1 || level.noOfChallenges > ChallengeGameManager::kTickPlaces) {
                problems.Add(c->gameObject(), at + ".noOfChallenges",
                             std::to_string(level.noOfChallenges) + " is not 1 to " +
                                 std::to_string(ChallengeGameManager::kTickPlaces));
            }
        }
        if (c->ticksUI.size() != static_cast<std::size_t>(ChallengeGameManager::kTickPlaces)) {
            problems.Add(c->gameObject(), "ChallengeGameManager.ticksUI",
                         std::to_string(c->ticksUI.size()) + " ticks for " +
                             std::to_string(ChallengeGameManager::kTickPlaces) + " places");
        }
        // Runs over the ticks that are there, not over kTickPlaces, so a row of the wrong length
        // still has each of its ticks looked at.
        for (std::size_t t = 0; t < c->ticksUI.size(); ++t) {
            const std::string at = Indexed("ChallengeGameManager.ticksUI", t);
            // The empty reference has to be ruled out before the child count is read through it.
            if (!c->ticksUI[t]) problems.Add(c->gameObject(), at, "no tick");
            else if (c->ticksUI[t]->transform().childCount() == 0) {
                // Filed under the tick's own object, where the child is wanted, while an empty
                // place can only be filed under the controller.
                problems.Add(c->ticksUI[t]->gameObject(), at, "the tick has no child 0 for its done mark");
            }
        }
        CheckTicksClear(*c, problems);
    }
}

// Compares each stage with the controller it refers to, because ChallengeStage::Apply uses one
// level index for both their lists.
void CheckStage(const engine::Scene& scene, ContentProblems& problems) {
    for (const ChallengeStage* stage : AllComponents<ChallengeStage>(scene)) {
        const ChallengeGameManager* m = stage->manager.TryGet();
        // A stage without a controller has no level list to be measured against; it then plays
        // every level with the first bottle kind.
        if (!m) continue;
        // The lengths must be equal: with ten levels and nine set-ups, the tenth level would make
        // Apply's lookup throw.
        if (stage->levels.size() != m->levelSettings.size()) {
            problems.Add(stage->gameObject(), "ChallengeStage.levels",
                         std::to_string(stage->levels.size()) + " set-ups for the " +
                             std::to_string(m->levelSettings.size()) +
                             " levels of ChallengeGameManager.levelSettings");
        }
        for (std::size_t i = 0; i < m->levelSettings.size(); ++i) {
            // The same number also picks a bottle sprite, which CheckChallenge tests; the two
            // lists can differ in length, so passing one test says nothing about the other.
            const int kind = m->levelSettings[i].levelBottle;
            if (kind < 0 || static_cast<std::size_t>(kind) >= stage->bottleKinds.size()) {
                // The index in the path is the level's, not the kind's: "bottleKinds[4]" means
                // that level 4 asks for a kind that is not in the list.
                problems.Add(stage->gameObject(), Indexed("ChallengeStage.bottleKinds", i),
                             "level " + std::to_string(i) + "'s levelBottle " + std::to_string(kind) +
                                 " is not an index into the " + std::to_string(stage->bottleKinds.size()) +
                                 " bottle kinds");
            }
        }
    }
}

// The constants exist for their initialisers, which register both checks before anything can ask
// for them by name.
const bool registered = RegisterContentCheck(&CheckChallenge);
const bool stageRegistered = RegisterContentCheck(&CheckStage);

}  // namespace
}  // namespace game
