#pragma once
// Content checks: what the game's components assume of the scenes they live in
// (list lengths they index together, children they reach for, tags they look
// up). Each check registers itself; `roomy --check-content` runs them all on
// every scene of the build list, so a broken room is found before a player
// meets it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

struct ContentProblem {
    std::string objectPath;
    std::string field;  // "Component.field[index]..."
    std::string message;
};

class ContentProblems {
public:
    void Add(const engine::GameObject& object, std::string field, std::string message);
    const std::vector<ContentProblem>& all() const { return problems_; }

private:
    std::vector<ContentProblem> problems_;
};

using ContentCheck = void (*)(const engine::Scene& scene, ContentProblems& problems);

// Returns true so a check can register from a static initialiser.
bool RegisterContentCheck(ContentCheck check);

std::vector<ContentProblem> RunContentChecks(const engine::Scene& scene);

template <class T>
std::vector<T*> AllComponents(const engine::Scene& scene) {
    std::vector<T*> out;
    scene.ForEachObject([&](engine::GameObject& o) {
        for (T* c : o.GetComponents<T>()) out.push_back(c);
    });
    return out;
}

// Field paths as the problems name them: Indexed("trashLevels", 2) is "trashLevels[2]".
inline std::string Indexed(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

}  // namespace game
