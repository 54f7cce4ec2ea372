/*
 * Collects check functions in one registry and runs them in registration order over a scene, all
 * adding to the same problem list.
 */
#include "game/checks/ContentChecks.h"

namespace game {
namespace {

// A local static is built on first use, so checks can register from static initialisers in
// whatever order these run.
std::vector<ContentCheck>& Registry() {
    static std::vector<ContentCheck> checks;
    return checks;
}

}  // namespace

void ContentProblems::Add(const engine::GameObject& object, std::string field, std::string message) {
    problems_.push_back({object.Path(), std::move(field), std::move(message)});
}

bool RegisterContentCheck(ContentCheck check) {
    Registry().push_back(check);
    return true;
}

std::vector<ContentProblem> RunContentChecks(const engine::Scene& scene) {
    ContentProblems problems;
    for (ContentCheck check : Registry()) check(scene, problems);
    return problems.all();
}

}  // namespace game
